-- The A4 pay slip ("fo_recibo_pagamento.fr3"), on the parent "Modelo Zorv.fr3". One slip a page for each row of the run
-- (two copies an employee): earnings, then deductions and the totals 903,
-- 904 and 905 in bold, padded to 20 lines; the bases (the 13th's own on the
-- slips of its two instalments) and the three message lines. Variables pidtmp, in_movimento, in_fo_calcular, mesano, linha1-3. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references);
-- a literal holds at most 16,383 characters over the UTF8 connection, so a
-- longer template goes on with "STREAM = STREAM || ...".
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_recibo_pagamento.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Recibo de pagamento em folha branca (A4)">
  <variaveis>
    <variavel nome="pidtmp" tipo="inteiro"/>
    <variavel nome="in_movimento" tipo="inteiro" valor="1"/>
    <variavel nome="in_fo_calcular" tipo="inteiro"/>
    <variavel nome="mesano" tipo="texto"/>
    <variavel nome="linha1" tipo="texto"/>
    <variavel nome="linha2" tipo="texto"/>
    <variavel nome="linha3" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="R"><sql>select R.ID_SEQ, R.ID_FUNCIONARIO, R.NOME, R.ADMISSAO, R.DEPARTAMENTO, R.CARGO, R.ID_GRUPO,
  iif(cast(:in_movimento as integer) in (131, 132), R.SALCONT13, R.SALCONTINSS) as SALCONTINSS,
  iif(cast(:in_movimento as integer) in (131, 132), R.FGTSSAL13, R.FGTSSAL) as FGTSSAL,
  R.SALCONT13, R.FGTSSAL13, R.DEPFAMILIA, R.DEPIRF, R.SALARIOMES, R.BASEINSSSAL,
  iif(cast(:in_movimento as integer) in (131, 132), R.BASEFGTSSAL13, R.BASEFGTSSAL) as BASEFGTSSAL,
  R.BASEFGTSSAL13, R.BASEIRFSAL, R.BASEIRFFER, R.BASEINSS13, R.ANO, R.MES, R.PIS, R.CPF,
  FL.NOME_FILIAL, FL.CNPJ_CPF, L.LOGO
from FO_TEMP_RECIBOPAGTO R
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
left join EMPRESAS_LOGO L on L.ID_EMPRESA = FL.ID_EMPRESA
where R.ID_TMP = :pidtmp
order by R.ID_SEQ</sql></consulta>
    <consulta nome="P" mestre="R"><sql>select EC.PROCOD, E.PRONOM, EC.REFERENCIA, EC.VALOR
from FO_EVENTOS_CALCULADOS EC
join FO_EVENTOS E on E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
where EC.ID_FUNCIONARIO = :ID_FUNCIONARIO and EC.ANO = :ANO and EC.MES = :MES
  and EC.MOVIMENTO = :in_movimento and E.TIPO = &apos;C&apos;
order by EC.PROCOD</sql></consulta>
    <consulta nome="D" mestre="R"><sql>select EC.PROCOD, E.PRONOM, EC.REFERENCIA, EC.VALOR
from FO_EVENTOS_CALCULADOS EC
join FO_EVENTOS E on E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
join FO_CALCULAR C on C.ID_FUNCIONARIO = EC.ID_FUNCIONARIO and C.ID_FO_CALCULAR = :in_fo_calcular
where EC.ID_FUNCIONARIO = :ID_FUNCIONARIO and EC.ANO = :ANO and EC.MES = :MES
  and EC.MOVIMENTO = :in_movimento
  and (E.TIPO = &apos;D&apos; or (E.TIPO in (&apos;T&apos;, &apos;TD&apos;, &apos;TC&apos;) and EC.PROCOD in (903, 904, 905)))
order by EC.PROCOD</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="0"/>
    <rodapePagina altura="0"/>
    <dados conjunto="R" altura="45" novaPagina="true">
      <retangulo x="0" y="0" largura="190" altura="20"/>
      <imagem x="1" y="1" largura="28" altura="18" campo="R.LOGO"/>
      <texto x="31" y="1.5" largura="88" altura="5.5" tamanho="10" negrito="true" quebra="false">[R.NOME_FILIAL]</texto>
      <texto x="31" y="7.5" largura="88" altura="4.5" tamanho="8" quebra="false">CNPJ/CPF: [R.CNPJ_CPF]</texto>
      <texto x="110" y="1.5" largura="79" altura="5.5" tamanho="10" negrito="true" alinhamento="direita" quebra="false">[in_movimento == 2 ? ''Recibo de Pagamento - Ad.Quinzenal'' : in_movimento == 131 ? ''Recibo de Pagamento - 1&#170; Parcela 13&#186; Sal&#225;rio'' : in_movimento == 132 ? ''Recibo de Pagamento - 2&#170; Parcela 13&#186; Sal&#225;rio'' : ''Recibo de Pagamento - Mensal'']</texto>
      <texto x="110" y="8" largura="79" altura="5" tamanho="9" alinhamento="direita" quebra="false">[mesano]</texto>
      <retangulo x="0" y="21" largura="190" altura="17"/>
      <texto x="1" y="21.5" largura="110" altura="3" tamanho="6.5" quebra="false">Funcion&#225;rio</texto>
      <texto x="120" y="21.5" largura="28" altura="3" tamanho="6.5" quebra="false">Admiss&#227;o</texto>
      <texto x="150" y="21.5" largura="39" altura="3" tamanho="6.5" quebra="false">CPF</texto>
      <texto x="1" y="24.5" largura="117" altura="4.5" tamanho="8.5" negrito="true" quebra="false">[R.NOME]</texto>
      <texto x="120" y="24.5" largura="28" altura="4.5" tamanho="8.5" quebra="false">[R.ADMISSAO#dd/mm/yyyy]</texto>
      <texto x="150" y="24.5" largura="39" altura="4.5" tamanho="8.5" quebra="false">[R.CPF]</texto>
      <texto x="1" y="29.5" largura="77" altura="3" tamanho="6.5" quebra="false">Departamento</texto>
      <texto x="80" y="29.5" largura="68" altura="3" tamanho="6.5" quebra="false">Fun&#231;&#227;o</texto>
      <texto x="150" y="29.5" largura="39" altura="3" tamanho="6.5" quebra="false">PIS</texto>
      <texto x="1" y="32.5" largura="77" altura="4.5" tamanho="8.5" quebra="false">[R.DEPARTAMENTO]</texto>
      <texto x="80" y="32.5" largura="68" altura="4.5" tamanho="8.5" quebra="false">[R.CARGO]</texto>
      <texto x="150" y="32.5" largura="39" altura="4.5" tamanho="8.5" quebra="false">[R.PIS]</texto>
      <retangulo x="0" y="39.5" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="0.5" y="40.0" largura="12" altura="4" tamanho="8" negrito="true" quebra="false">C&#243;d.</texto>
      <texto x="13" y="40.0" largura="82" altura="4" tamanho="8" negrito="true" quebra="false">Descri&#231;&#227;o</texto>
      <texto x="96" y="40.0" largura="22" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Refer&#234;ncia</texto>
      <texto x="120" y="40.0" largura="34" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Vencimentos</texto>
      <texto x="156" y="40.0" largura="33.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Descontos</texto>
      <dados conjunto="P" altura="4">
        <texto x="0" y="0" largura="12" altura="4" tamanho="8" quebra="false">[P.PROCOD]</texto>
        <texto x="13" y="0" largura="82" altura="4" tamanho="8" quebra="false">[P.PRONOM]</texto>
        <texto x="96" y="0" largura="22" altura="4" tamanho="8" alinhamento="direita" quebra="false" ocultaZeros="true">[P.REFERENCIA#,0.00]</texto>
        <texto x="120" y="0" largura="34" altura="4" tamanho="8" alinhamento="direita" quebra="false">[P.VALOR#,0.00]</texto>
      </dados>
      <dados conjunto="D" altura="4">
        <texto x="0" y="0" largura="12" altura="4" tamanho="8" quebra="false" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.PROCOD]</texto>
        <texto x="13" y="0" largura="82" altura="4" tamanho="8" quebra="false" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.PRONOM]</texto>
        <texto x="96" y="0" largura="22" altura="4" tamanho="8" alinhamento="direita" quebra="false" ocultaZeros="true" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.REFERENCIA#,0.00]</texto>
        <texto x="120" y="0" largura="34" altura="4" tamanho="8" alinhamento="direita" quebra="false" visivel="D.PROCOD == 903" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.VALOR#,0.00]</texto>
        <texto x="156" y="0" largura="34" altura="4" tamanho="8" alinhamento="direita" quebra="false" visivel="D.PROCOD != 903" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.VALOR#,0.00]</texto>
        <preenchimento ate="20" altura="4"/>
      </dados>
      <filha altura="44">
      <linha x="0" y="0.5" largura="190"/>
      <retangulo x="0" y="1.5" largura="190" altura="9"/>
      <texto x="0.5" y="1.8" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Sal&#225;rio Base</texto>
      <texto x="0.5" y="5.5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.SALARIOMES#,0.00]</texto>
      <texto x="27.64" y="1.8" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Sal. Contr. INSS</texto>
      <texto x="27.64" y="5.5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.SALCONTINSS#,0.00]</texto>
      <linha x="27.14" y="1.5" altura="9"/>
      <texto x="54.79" y="1.8" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Base C&#225;lc. FGTS</texto>
      <texto x="54.79" y="5.5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.BASEFGTSSAL#,0.00]</texto>
      <linha x="54.29" y="1.5" altura="9"/>
      <texto x="81.93" y="1.8" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">FGTS do M&#234;s</texto>
      <texto x="81.93" y="5.5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.FGTSSAL#,0.00]</texto>
      <linha x="81.43" y="1.5" altura="9"/>
      <texto x="109.07" y="1.8" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Base C&#225;lc. IRRF</texto>
      <texto x="109.07" y="5.5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.BASEIRFSAL#,0.00]</texto>
      <linha x="108.57" y="1.5" altura="9"/>
      <texto x="136.21" y="1.8" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Dep. Sal. Fam&#237;lia</texto>
      <texto x="136.21" y="5.5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.DEPFAMILIA#0]</texto>
      <linha x="135.71" y="1.5" altura="9"/>
      <texto x="163.36" y="1.8" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Dep. IRRF</texto>
      <texto x="163.36" y="5.5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.DEPIRF#0]</texto>
      <linha x="162.86" y="1.5" altura="9"/>
      <texto x="0" y="12" largura="190" altura="4.5" tamanho="8.5" quebra="false">[linha1]</texto>
      <texto x="0" y="16.5" largura="190" altura="4.5" tamanho="8.5" quebra="false">[linha2]</texto>
      <texto x="0" y="21" largura="190" altura="4.5" tamanho="8.5" quebra="false">[linha3]</texto>
      <texto x="0" y="27" largura="190" altura="4" tamanho="7.5" quebra="false">Declaro ter recebido a import&#226;ncia l&#237;quida discriminada neste recibo.</texto>
      <texto x="0" y="36" largura="45" altura="4" tamanho="8" alinhamento="centro" quebra="false">____/____/______</texto>
      <linha x="0" y="40.5" largura="45"/>
      <texto x="0" y="41" largura="45" altura="3" tamanho="6.5" alinhamento="centro" quebra="false">Data</texto>
      <linha x="90" y="40.5" largura="100"/>
      <texto x="90" y="41" largura="100" altura="3" tamanho="6.5" alinhamento="centro" quebra="false">Assinatura do funcion&#225;rio</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

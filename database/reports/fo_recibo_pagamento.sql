-- The A4 pay slip ("fo_recibo_pagamento.fr3"), on the parent "Modelo Zorv.fr3". One slip for each row of the run: the
-- two copies of an employee (groups "_1", the employer's, and "_2", the
-- employee's, each labelled) share a page, parted by a cutting line. The
-- earnings and deductions in their columns (after them one line with the
-- simplified discount or the monthly reduction the income tax took, as the
-- tax row's history names them), padded to 14 lines so that both
-- copies fit; the totals of earnings (903) and deductions (904) in bold in
-- their boxes and the net pay (905) in its own; the message lines, the bases
-- and the receipt (on the slips of the 13th's two instalments, the 13th's own
-- bases). The lines of every slip are read in one query (one row set for
-- the run, parted by employee). Both queries are led by the run's rows, in
-- their order: the outer joins keep the engine from reading the month's
-- rubrics or the establishment's employees first. Variables pidtmp, in_movimento, in_fo_calcular, mesano, linha1-3. The text is the XML of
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
  FL.NOME_FILIAL, FL.CNPJ_CPF, L.LOGO,
  (select coalesce(sum(T.VALOR), 0) from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO
     and T.ANO = R.ANO and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 903) as TOTAL_VENCIMENTOS,
  (select coalesce(sum(T.VALOR), 0) from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO
     and T.ANO = R.ANO and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 904) as TOTAL_DESCONTOS,
  (select coalesce(sum(T.VALOR), 0) from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO
     and T.ANO = R.ANO and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 905) as LIQUIDO
from FO_TEMP_RECIBOPAGTO R
left join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO
left join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
left join EMPRESAS_LOGO L on L.ID_EMPRESA = FL.ID_EMPRESA
where R.ID_TMP = :pidtmp
order by R.ID_SEQ</sql></consulta>
    <consulta nome="L" mestre="R" chave="ID_FUNCIONARIO"><sql>select EC.ID_FUNCIONARIO, EC.PROCOD, E.PRONOM, E.TIPO, EC.REFERENCIA, EC.VALOR,
  R.ID_SEQ, 0 as ORDEM
from FO_TEMP_RECIBOPAGTO R
left join FO_EVENTOS_CALCULADOS EC on EC.ID_FUNCIONARIO = R.ID_FUNCIONARIO and EC.ANO = R.ANO and EC.MES = R.MES
  and EC.MOVIMENTO = :in_movimento
join FO_EVENTOS E on E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
where R.ID_TMP = :pidtmp and E.TIPO in (&apos;C&apos;, &apos;D&apos;)
  and not exists (select 1 from FO_TEMP_RECIBOPAGTO R2
                   where R2.ID_TMP = R.ID_TMP and R2.ID_FUNCIONARIO = R.ID_FUNCIONARIO and R2.ID_SEQ &lt; R.ID_SEQ)
union all
select EC.ID_FUNCIONARIO, cast(null as integer), cast(&apos;IRRF - &apos; || replace(replace(substring(EC.HISTORICO from
    minvalue(iif(position(&apos;Desc. simplificado&apos; in EC.HISTORICO) > 0, position(&apos;Desc. simplificado&apos; in EC.HISTORICO), 500),
             iif(position(&apos;Redu&apos; in EC.HISTORICO) > 0, position(&apos;Redu&apos; in EC.HISTORICO), 500))),
    &apos;Desc. s&apos;, &apos;desconto s&apos;), &apos;.&apos;, &apos;,&apos;) as varchar(100)), &apos;I&apos;, 0, 0, R.ID_SEQ, 1
from FO_TEMP_RECIBOPAGTO R
left join FO_EVENTOS_CALCULADOS EC on EC.ID_FUNCIONARIO = R.ID_FUNCIONARIO and EC.ANO = R.ANO and EC.MES = R.MES
  and EC.MOVIMENTO = :in_movimento and EC.PROCOD in (502, 503, 522)
where R.ID_TMP = :pidtmp
  and (EC.HISTORICO containing &apos;Desc. simplificado&apos; or EC.HISTORICO containing &apos;Redu&#231;&#227;o:&apos;)
  and not exists (select 1 from FO_TEMP_RECIBOPAGTO R2
                   where R2.ID_TMP = R.ID_TMP and R2.ID_FUNCIONARIO = R.ID_FUNCIONARIO and R2.ID_SEQ &lt; R.ID_SEQ)
order by 7, 8, 4, 2</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="0"/>
    <rodapePagina altura="0"/>
    <dados conjunto="R" altura="43.5">
      <cabecalhoGrupo condicao="R.ID_FUNCIONARIO" altura="0" novaPagina="true"/>
      <linha x="0" y="0.5" largura="190" tracado="tracejado" visivel="R.ID_GRUPO.endsWith(''_2'')"/>
      <retangulo x="0" y="1.5" largura="190" altura="19"/>
      <imagem x="1" y="2.5" largura="28" altura="17" campo="R.LOGO"/>
      <texto x="31" y="3" largura="78" altura="5.5" tamanho="10" negrito="true" quebra="false">[R.NOME_FILIAL]</texto>
      <texto x="31" y="9" largura="78" altura="4.5" tamanho="8" quebra="false">CNPJ/CPF: [R.CNPJ_CPF]</texto>
      <texto x="110" y="3" largura="79" altura="5.5" tamanho="10" negrito="true" alinhamento="direita" quebra="false">[in_movimento == 2 ? ''Recibo de Pagamento - Ad.Quinzenal'' : in_movimento == 131 ? ''Recibo de Pagamento - 1&#170; Parcela 13&#186; Sal&#225;rio'' : in_movimento == 132 ? ''Recibo de Pagamento - 2&#170; Parcela 13&#186; Sal&#225;rio'' : ''Recibo de Pagamento - Mensal'']</texto>
      <texto x="110" y="9" largura="79" altura="5" tamanho="9" alinhamento="direita" quebra="false">[mesano]</texto>
      <texto x="110" y="14.5" largura="79" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[R.ID_GRUPO.endsWith(''_2'') ? ''2&#170; via - Empregado'' : ''1&#170; via - Empregador'']</texto>
      <retangulo x="0" y="21.5" largura="190" altura="16"/>
      <texto x="1" y="22" largura="110" altura="3" tamanho="6.5" quebra="false">Funcion&#225;rio</texto>
      <texto x="120" y="22" largura="28" altura="3" tamanho="6.5" quebra="false">Admiss&#227;o</texto>
      <texto x="150" y="22" largura="39" altura="3" tamanho="6.5" quebra="false">CPF</texto>
      <texto x="1" y="25" largura="117" altura="4.5" tamanho="8.5" negrito="true" quebra="false">[R.NOME]</texto>
      <texto x="120" y="25" largura="28" altura="4.5" tamanho="8.5" quebra="false">[R.ADMISSAO#dd/mm/yyyy]</texto>
      <texto x="150" y="25" largura="39" altura="4.5" tamanho="8.5" quebra="false">[R.CPF]</texto>
      <texto x="1" y="29.5" largura="77" altura="3" tamanho="6.5" quebra="false">Departamento</texto>
      <texto x="80" y="29.5" largura="68" altura="3" tamanho="6.5" quebra="false">Fun&#231;&#227;o</texto>
      <texto x="150" y="29.5" largura="39" altura="3" tamanho="6.5" quebra="false">PIS</texto>
      <texto x="1" y="32.5" largura="77" altura="4.5" tamanho="8.5" quebra="false">[R.DEPARTAMENTO]</texto>
      <texto x="80" y="32.5" largura="68" altura="4.5" tamanho="8.5" quebra="false">[R.CARGO]</texto>
      <texto x="150" y="32.5" largura="39" altura="4.5" tamanho="8.5" quebra="false">[R.PIS]</texto>
      <retangulo x="0" y="38.5" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="0.5" y="39" largura="12" altura="4" tamanho="8" negrito="true" quebra="false">C&#243;d.</texto>
      <texto x="13" y="39" largura="82" altura="4" tamanho="8" negrito="true" quebra="false">Descri&#231;&#227;o</texto>
      <texto x="96" y="39" largura="22" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Refer&#234;ncia</texto>
      <texto x="120" y="39" largura="34" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Vencimentos</texto>
      <texto x="156" y="39" largura="33.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Descontos</texto>
      <dados conjunto="L" altura="3.5">
        <texto x="0.5" y="0" largura="12" altura="3.5" tamanho="7.5" quebra="false">[L.PROCOD]</texto>
        <texto x="13" y="0" largura="82" altura="3.5" tamanho="7.5" quebra="false">[L.PRONOM]</texto>
        <texto x="96" y="0" largura="22" altura="3.5" tamanho="7.5" alinhamento="direita" quebra="false" ocultaZeros="true">[L.REFERENCIA#,0.00]</texto>
        <texto x="120" y="0" largura="34" altura="3.5" tamanho="7.5" alinhamento="direita" quebra="false" visivel="L.TIPO == ''C''">[L.VALOR#,0.00]</texto>
        <texto x="156" y="0" largura="33.5" altura="3.5" tamanho="7.5" alinhamento="direita" quebra="false" visivel="L.TIPO == ''D''">[L.VALOR#,0.00]</texto>
        <preenchimento ate="14" altura="3.5"/>
      </dados>
      <filha altura="43.5">
      <linha x="0" y="0.3" largura="190"/>
      <retangulo x="0" y="1" largura="119" altura="18"/>
      <texto x="1" y="2" largura="117" altura="4.5" tamanho="8" quebra="false">[linha1]</texto>
      <texto x="1" y="7.5" largura="117" altura="4.5" tamanho="8" quebra="false">[linha2]</texto>
      <texto x="1" y="13" largura="117" altura="4.5" tamanho="8" quebra="false">[linha3]</texto>
      <retangulo x="120" y="1" largura="35" altura="8.5"/>
      <texto x="121" y="1.3" largura="33" altura="3" tamanho="6.5" quebra="false">Total de Vencimentos</texto>
      <texto x="121" y="4.5" largura="33" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[R.TOTAL_VENCIMENTOS#,0.00]</texto>
      <retangulo x="155" y="1" largura="35" altura="8.5"/>
      <texto x="156" y="1.3" largura="33" altura="3" tamanho="6.5" quebra="false">Total de Descontos</texto>
      <texto x="156" y="4.5" largura="33.5" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[R.TOTAL_DESCONTOS#,0.00]</texto>
      <retangulo x="120" y="10.5" largura="70" altura="8.5" fundo="#E6E6E6"/>
      <texto x="121" y="10.8" largura="68" altura="3" tamanho="6.5" quebra="false">Valor L&#237;quido</texto>
      <texto x="121" y="13.8" largura="68.5" altura="5" tamanho="10" negrito="true" alinhamento="direita" quebra="false">[R.LIQUIDO#R$ #,0.00]</texto>
      <retangulo x="0" y="20" largura="190" altura="9"/>
      <texto x="0.5" y="20.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Sal&#225;rio Base</texto>
      <texto x="0.5" y="24" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.SALARIOMES#,0.00]</texto>
      <texto x="27.64" y="20.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Sal. Contr. INSS</texto>
      <texto x="27.64" y="24" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.SALCONTINSS#,0.00]</texto>
      <linha x="27.14" y="20" altura="9"/>
      <texto x="54.79" y="20.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Base C&#225;lc. FGTS</texto>
      <texto x="54.79" y="24" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.BASEFGTSSAL#,0.00]</texto>
      <linha x="54.29" y="20" altura="9"/>
      <texto x="81.93" y="20.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">FGTS do M&#234;s</texto>
      <texto x="81.93" y="24" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.FGTSSAL#,0.00]</texto>
      <linha x="81.43" y="20" altura="9"/>
      <texto x="109.07" y="20.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Base C&#225;lc. IRRF</texto>
      <texto x="109.07" y="24" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.BASEIRFSAL#,0.00]</texto>
      <linha x="108.57" y="20" altura="9"/>
      <texto x="136.21" y="20.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Dep. Sal. Fam&#237;lia</texto>
      <texto x="136.21" y="24" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.DEPFAMILIA#0]</texto>
      <linha x="135.71" y="20" altura="9"/>
      <texto x="163.36" y="20.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Dep. IRRF</texto>
      <texto x="163.36" y="24" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.DEPIRF#0]</texto>
      <linha x="162.86" y="20" altura="9"/>
      <texto x="0" y="30" largura="190" altura="4" tamanho="7.5" quebra="false">Declaro ter recebido a import&#226;ncia l&#237;quida discriminada neste recibo.</texto>
      <texto x="0" y="35" largura="45" altura="4" tamanho="8" alinhamento="centro" quebra="false">____/____/______</texto>
      <linha x="0" y="39.5" largura="45"/>
      <texto x="0" y="40" largura="45" altura="3" tamanho="6.5" alinhamento="centro" quebra="false">Data</texto>
      <linha x="90" y="39.5" largura="100"/>
      <texto x="90" y="40" largura="100" altura="3" tamanho="6.5" alinhamento="centro" quebra="false">Assinatura do funcion&#225;rio</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The continuous-form pay slip ("fo_recibo_lab2.fr3"), on the parent "Modelo Zorv.fr3". One slip an employee with
-- the 21 lines of FO_SP_REL_RECIBOPAGTO_LAB2, the totals and the bases. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references);
-- a literal holds at most 16,383 characters over the UTF8 connection, so a
-- longer template goes on with "STREAM = STREAM || ...".
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_recibo_lab2.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Recibo de pagamento em formul&#225;rio cont&#237;nuo">
  <pagina formato="A4" orientacao="retrato" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Courier New" tamanhoFonte="9"/>
  <variaveis>
    <variavel nome="pidtmp" tipo="inteiro"/>
    <variavel nome="in_movimento" tipo="inteiro" valor="1"/>
    <variavel nome="mesano" tipo="texto"/>
    <variavel nome="linha1" tipo="texto"/>
    <variavel nome="linha2" tipo="texto"/>
    <variavel nome="linha3" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="R"><sql>select R.ID_FUNCIONARIO, R.NOME, R.ADMISSAO, R.DEPARTAMENTO, R.CARGO, R.ANO, R.MES,
  R.SALARIOMES, R.BASEINSSSAL, R.BASEIRFSAL, R.DEPFAMILIA, R.DEPIRF,
  coalesce(R.SALCONTINSS, 0) + coalesce(R.SALCONT13, 0) as SALCONT,
  coalesce(R.BASEFGTSSAL, 0) + coalesce(R.BASEFGTSSAL13, 0) as BASEFGTS,
  coalesce(R.FGTSSAL, 0) + coalesce(R.FGTSSAL13, 0) as FGTS,
  FL.NOME_FILIAL, FL.CNPJ_CPF,
  coalesce(FL.ENDERECO, &apos;&apos;) || &apos;, &apos; || coalesce(cast(FL.NUMERO as varchar(10)), &apos;&apos;) as ENDERECO,
  coalesce(M.NOME || &apos;/&apos; || M.UF, &apos;&apos;) as CIDADE,
  (select VALOR from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO and T.ANO = R.ANO
     and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 903) as TOT_PROV,
  (select VALOR from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO and T.ANO = R.ANO
     and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 904) as TOT_DESC,
  (select VALOR from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO and T.ANO = R.ANO
     and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 905) as LIQUIDO,
  case cast(:in_movimento as integer) when 2 then &apos;AD. QUINZENAL&apos; when 131 then &apos;1a PARCELA 13-SALARIO&apos;
     when 132 then &apos;13-SALARIO&apos; else &apos;MENSAL&apos; end as TIPO
from FO_TEMP_RECIBOPAGTO R
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FL.COD_MUNICIPIO
where R.ID_TMP = :pidtmp
order by R.ID_SEQ</sql></consulta>
    <consulta nome="L" mestre="R"><sql>select * from FO_SP_REL_RECIBOPAGTO_LAB2(:ANO, :MES, :ID_FUNCIONARIO, :in_movimento)</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="0"/>
    <rodapePagina altura="0"/>
    <dados conjunto="R" altura="34" novaPagina="true">
      <texto x="0" y="0" largura="130" altura="4.5" negrito="true" quebra="false">[R.NOME_FILIAL]</texto>
      <texto x="130" y="0" largura="60" altura="4.5" alinhamento="direita" quebra="false">[R.TIPO]</texto>
      <texto x="0" y="4.5" largura="130" altura="4.5" quebra="false">CNPJ/CPF: [R.CNPJ_CPF]</texto>
      <texto x="130" y="4.5" largura="60" altura="4.5" alinhamento="direita" quebra="false">[mesano]</texto>
      <texto x="0" y="9" largura="190" altura="4.5" quebra="false">[R.ENDERECO]</texto>
      <texto x="0" y="13.5" largura="190" altura="4.5" quebra="false">[R.CIDADE]</texto>
      <linha x="0" y="18.5" largura="190" tracado="tracejado"/>
      <texto x="0" y="19.5" largura="120" altura="4.5" negrito="true" quebra="false">[R.NOME]</texto>
      <texto x="120" y="19.5" largura="70" altura="4.5" alinhamento="direita" quebra="false">Admiss&#227;o: [R.ADMISSAO#dd/mm/yyyy]</texto>
      <texto x="0" y="24" largura="95" altura="4.5" quebra="false">[R.CARGO]</texto>
      <texto x="95" y="24" largura="95" altura="4.5" alinhamento="direita" quebra="false">[R.DEPARTAMENTO]</texto>
      <linha x="0" y="29" largura="190" tracado="tracejado"/>
      <texto x="0" y="29.5" largura="12" altura="4.5" quebra="false">C&#243;d</texto>
      <texto x="13" y="29.5" largura="82" altura="4.5" quebra="false">Descri&#231;&#227;o</texto>
      <texto x="96" y="29.5" largura="22" altura="4.5" alinhamento="direita" quebra="false">Ref.</texto>
      <texto x="120" y="29.5" largura="34" altura="4.5" alinhamento="direita" quebra="false">Vencimentos</texto>
      <texto x="156" y="29.5" largura="34" altura="4.5" alinhamento="direita" quebra="false">Descontos</texto>
      <dados conjunto="L" altura="4.2">
        <texto x="0" y="0" largura="12" altura="4.2" quebra="false" ocultaZeros="true">[L.OUT_PROCOD]</texto>
        <texto x="13" y="0" largura="82" altura="4.2" quebra="false">[L.OUT_PRONOM]</texto>
        <texto x="96" y="0" largura="22" altura="4.2" alinhamento="direita" quebra="false" ocultaZeros="true">[L.OUT_REFERENCIA#,0.00]</texto>
        <texto x="120" y="0" largura="34" altura="4.2" alinhamento="direita" quebra="false">[L.OUT_VLR_PROV#,0.00]</texto>
        <texto x="156" y="0" largura="34" altura="4.2" alinhamento="direita" quebra="false">[L.OUT_VLR_DESC#,0.00]</texto>
      </dados>
      <filha altura="38">
        <linha x="0" y="0.5" largura="190" tracado="tracejado"/>
        <texto x="60" y="1" largura="58" altura="4.5" alinhamento="direita" quebra="false">Totais</texto>
        <texto x="120" y="1" largura="34" altura="4.5" alinhamento="direita" quebra="false">[R.TOT_PROV#,0.00]</texto>
        <texto x="156" y="1" largura="34" altura="4.5" alinhamento="direita" quebra="false">[R.TOT_DESC#,0.00]</texto>
        <texto x="60" y="5.5" largura="94" altura="4.5" negrito="true" alinhamento="direita" quebra="false">L&#237;quido a receber</texto>
        <texto x="156" y="5.5" largura="34" altura="4.5" negrito="true" alinhamento="direita" quebra="false">[R.LIQUIDO#,0.00]</texto>
        <linha x="0" y="10.5" largura="190" tracado="tracejado"/>
        <texto x="0" y="11" largura="38" altura="4" tamanho="7.5" quebra="false">Sal&#225;rio base</texto>
        <texto x="38" y="11" largura="38" altura="4" tamanho="7.5" quebra="false">Sal. contr. INSS</texto>
        <texto x="76" y="11" largura="38" altura="4" tamanho="7.5" quebra="false">Base FGTS</texto>
        <texto x="114" y="11" largura="38" altura="4" tamanho="7.5" quebra="false">FGTS do m&#234;s</texto>
        <texto x="152" y="11" largura="38" altura="4" tamanho="7.5" quebra="false">Base IRRF</texto>
        <texto x="0" y="15" largura="36" altura="4.5" alinhamento="direita" quebra="false">[R.SALARIOMES#,0.00]</texto>
        <texto x="38" y="15" largura="36" altura="4.5" alinhamento="direita" quebra="false">[R.SALCONT#,0.00]</texto>
        <texto x="76" y="15" largura="36" altura="4.5" alinhamento="direita" quebra="false">[R.BASEFGTS#,0.00]</texto>
        <texto x="114" y="15" largura="36" altura="4.5" alinhamento="direita" quebra="false">[R.FGTS#,0.00]</texto>
        <texto x="152" y="15" largura="36" altura="4.5" alinhamento="direita" quebra="false">[R.BASEIRFSAL#,0.00]</texto>
        <texto x="0" y="20.5" largura="190" altura="4.5" quebra="false">[linha1]</texto>
        <texto x="0" y="25" largura="190" altura="4.5" quebra="false">[linha2]</texto>
        <texto x="0" y="29.5" largura="190" altura="4.5" quebra="false">[linha3]</texto>
        <linha x="100" y="36.5" largura="90"/>
        <texto x="100" y="37" largura="90" altura="3" tamanho="6.5" alinhamento="centro" quebra="false">Assinatura do funcion&#225;rio</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The synthetic payroll sheet ("fo_folha_sintetica.fr3"), on the parent "Modelo Zorv.fr3". The run's lines summed by
-- event under their class headings (and departments when in_porDep is 1). A reference
-- (a rate, days, hours) is never added up: the line shows it when every row
-- of the event has the same one, else leaves it blank. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references);
-- a literal holds at most 16,383 characters over the UTF8 connection, so a
-- longer template goes on with "STREAM = STREAM || ...".
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_folha_sintetica.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Folha de pagamento sint&#233;tica">
  <variaveis>
    <variavel nome="pidtmp" tipo="inteiro"/>
    <variavel nome="in_porDep" tipo="inteiro" valor="0"/>
    <variavel nome="in_id_filial" tipo="inteiro" valor="-1"/>
    <variavel nome="in_id_empresa" tipo="inteiro" valor="-1"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select first 1 NOME_FILIAL, CNPJ_CPF from FILIAIS
where ID_FILIAL = :in_id_filial or (cast(:in_id_filial as integer) = -1 and ID_EMPRESA = :in_id_empresa)
order by CNPJ_CPF</sql></consulta>
    <consulta nome="S"><sql>select
  iif(cast(:in_porDep as integer) = 1, coalesce(DEPARTAMENTO, &apos;&apos;), &apos;&apos;) as DEPTO,
  TIPO_EVENTO, ID_EVENTO, DESC_EVENTO,
  sum(VALOR) as VALOR, count(*) as QTD,
  iif(min(REFERENCIA) = max(REFERENCIA), max(REFERENCIA), null) as REFERENCIA
from FO_TEMP_REL_FOLHA_SINTETICO
where ID_FO_REL_FOLHA_SINTETICO = :pidtmp
group by 1, 2, 3, 4
order by 1, 2, 3</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="S" altura="4.5">
      <cabecalho altura="12" reimprime="true">
        <texto x="0" y="0" largura="190" altura="5" tamanho="9.5" negrito="true" quebra="false">[FL.NOME_FILIAL] - [FL.CNPJ_CPF]</texto>
        <retangulo x="0" y="6.5" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0.5" y="7" largura="14" altura="4" tamanho="8" negrito="true" quebra="false">C&#243;d.</texto>
        <texto x="15" y="7" largura="90" altura="4" tamanho="8" negrito="true" quebra="false">Descri&#231;&#227;o</texto>
        <texto x="106" y="7" largura="22" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Quantidade</texto>
        <texto x="130" y="7" largura="26" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Refer&#234;ncia</texto>
        <texto x="158" y="7" largura="31.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Valor</texto>
      </cabecalho>
      <cabecalhoGrupo condicao="S.DEPTO" altura="7" visivel="in_porDep == 1">
        <texto x="0" y="1.5" largura="190" altura="5" tamanho="9.5" negrito="true" quebra="false">Departamento: [S.DEPTO]</texto>
      </cabecalhoGrupo>
      <cabecalhoGrupo condicao="S.DEPTO + ''|'' + S.TIPO_EVENTO" altura="6.5">
        <texto x="0" y="1.5" largura="190" altura="4.5" tamanho="9" negrito="true" quebra="false">[({''1'': ''Cr&#233;dito'', ''2'': ''D&#233;bito'', ''3'': ''Total'', ''4'': ''Informa&#231;&#227;o''}[S.TIPO_EVENTO.charAt(0)] || ''Base'') + (S.TIPO_EVENTO.charAt(S.TIPO_EVENTO.length - 1) == ''L'' ? '' L'' : '''')]</texto>
      </cabecalhoGrupo>
      <texto x="0.5" y="0" largura="14" altura="4.5" tamanho="8" quebra="false">[S.ID_EVENTO]</texto>
      <texto x="15" y="0" largura="90" altura="4.5" tamanho="8" quebra="false">[S.DESC_EVENTO]</texto>
      <texto x="106" y="0" largura="22" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[S.QTD]</texto>
      <texto x="130" y="0" largura="26" altura="4.5" tamanho="8" alinhamento="direita" quebra="false" ocultaZeros="true">[S.REFERENCIA#,0.00]</texto>
      <texto x="158" y="0" largura="31.5" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[S.VALOR#,0.00]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The admissions and dismissals list of the CAGED screen ("fo_caged.fr3"), on the parent "Modelo Zorv.fr3": the rows
-- of FO_SP_REL_CAGED for the establishment batch in_fo_calcular of FO_CALCULAR_TMP, a page per establishment with
-- its name and the column titles. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_caged.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Relat&#243;rio de admitidos e demitidos (CAGED)">
  <variaveis>
    <variavel nome="in_fo_calcular" tipo="inteiro" valor="0"/>
    <variavel nome="in_ano" tipo="inteiro" valor="0"/>
    <variavel nome="in_mes" tipo="inteiro" valor="0"/>
  </variaveis>
  <conjuntos>
    <consulta nome="R"><sql>select * from FO_SP_REL_CAGED(:in_fo_calcular, :in_ano, :in_mes)</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="9">
      <texto x="0" y="0" largura="190" altura="7" tamanho="13" negrito="true" quebra="false">[Titulo1]</texto>
    </cabecalhoPagina>
    <dados conjunto="R" altura="4.5">
      <cabecalhoGrupo condicao="R.ID_FILIAL" novaPagina="true" reimprime="true" altura="13">
        <texto x="0" y="0.5" largura="190" altura="5.5" tamanho="11" negrito="true" quebra="false">[R.NOME_FILIAL]</texto>
        <retangulo x="0" y="7" largura="190" altura="5.5" fundo="#E6E6E6"/>
        <texto x="1" y="7.5" largura="55" altura="4.5" tamanho="8" negrito="true" quebra="false">Nome do funcion&#225;rio</texto>
        <texto x="57" y="7.5" largura="17" altura="4.5" tamanho="8" negrito="true" quebra="false">Admiss&#227;o</texto>
        <texto x="75" y="7.5" largura="33" altura="4.5" tamanho="8" negrito="true" quebra="false">Cargo</texto>
        <texto x="108" y="7.5" largura="18" altura="4.5" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Sal&#225;rio</texto>
        <texto x="128" y="7.5" largura="12" altura="4.5" tamanho="8" negrito="true" quebra="false">CBO</texto>
        <texto x="141" y="7.5" largura="19" altura="4.5" tamanho="8" negrito="true" quebra="false">DT.Demiss&#227;o</texto>
        <texto x="161" y="7.5" largura="21" altura="4.5" tamanho="8" negrito="true" quebra="false">PIS</texto>
        <texto x="183" y="7.5" largura="7" altura="4.5" tamanho="8" negrito="true" quebra="false">SIT</texto>
      </cabecalhoGrupo>
      <texto x="1" y="0" largura="55" altura="4.5" tamanho="8" quebra="false">[R.NOME]</texto>
      <texto x="57" y="0" largura="17" altura="4.5" tamanho="8" quebra="false">[R.DTADM#dd/mm/yyyy]</texto>
      <texto x="75" y="0" largura="33" altura="4.5" tamanho="8" quebra="false">[R.CARGO]</texto>
      <texto x="108" y="0" largura="18" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[R.SALARIO#,0.00]</texto>
      <texto x="128" y="0" largura="12" altura="4.5" tamanho="8" quebra="false">[R.CBO]</texto>
      <texto x="141" y="0" largura="19" altura="4.5" tamanho="8" quebra="false">[R.DTDEM#dd/mm/yyyy]</texto>
      <texto x="161" y="0" largura="21" altura="4.5" tamanho="8" quebra="false">[R.PIS]</texto>
      <texto x="183" y="0" largura="7" altura="4.5" tamanho="8" quebra="false">[R.TIPOMOTIVO]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

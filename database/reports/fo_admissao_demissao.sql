-- The list of admitted and dismissed employees of every company
-- ("fo_admissao_demissao.fr3"), grouped by establishment: name,
-- admission, function, salary, CBO, PIS, dismissal date and reason, from
-- FO_SP_REL_LISTA_ADM_DEM. Variables: in_tipo (0 both, 1 admissions, 2
-- dismissals), in_data_ini, in_data_fim. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_admissao_demissao.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Admitidos e demitidos">
  <variaveis>
    <variavel nome="in_tipo" tipo="inteiro"/>
    <variavel nome="in_data_ini" tipo="data"/>
    <variavel nome="in_data_fim" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="L"><sql>select * from FO_SP_REL_LISTA_ADM_DEM(:in_data_ini, :in_data_fim, :in_tipo)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="L" altura="5">
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="60" altura="5" negrito="true" quebra="false">Nome</texto>
        <texto x="61" y="0" largura="20" altura="5" negrito="true" quebra="false">Admiss&#227;o</texto>
        <texto x="82" y="0" largura="40" altura="5" negrito="true" quebra="false">Fun&#231;&#227;o</texto>
        <texto x="123" y="0" largura="20" altura="5" negrito="true" quebra="false" alinhamento="direita">Sal&#225;rio</texto>
        <texto x="145" y="0" largura="12" altura="5" negrito="true" quebra="false">CBO</texto>
        <texto x="158" y="0" largura="24" altura="5" negrito="true" quebra="false">PIS</texto>
        <linha x="0" y="5.5" largura="190"/>
      </cabecalho>
      <cabecalhoGrupo altura="7" condicao="L.ID_FILIAL">
        <texto x="0" y="1" largura="190" altura="5" negrito="true" quebra="false">Estabelecimento: [L.NOME_FILIAL]</texto>
      </cabecalhoGrupo>
      <texto x="0" y="0" largura="60" altura="5" tamanho="8" quebra="false">[L.NOME]</texto>
      <texto x="61" y="0" largura="20" altura="5" tamanho="8" quebra="false">[L.DTADM#dd/mm/yyyy]</texto>
      <texto x="82" y="0" largura="40" altura="5" tamanho="8" quebra="false">[L.CARGO]</texto>
      <texto x="123" y="0" largura="20" altura="5" tamanho="8" alinhamento="direita" quebra="false">[L.SALARIO#,0.00]</texto>
      <texto x="145" y="0" largura="12" altura="5" tamanho="8" quebra="false">[L.CBO]</texto>
      <texto x="158" y="0" largura="24" altura="5" tamanho="8" quebra="false">[L.PIS]</texto>
      <filha altura="5" visivel="!vazio(L.DTDEM)">
        <texto x="61" y="0" largura="120" altura="5" tamanho="8" quebra="false">Demiss&#227;o: [L.DTDEM#dd/mm/yyyy]   Motivo: [L.TIPOMOTIVO]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

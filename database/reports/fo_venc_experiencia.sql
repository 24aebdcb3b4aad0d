-- The list of expiring experience periods ("fo_venc_experiencia.fr3"): the
-- employees of establishment id_filial with experience days whose first or
-- second expiry falls between dtinicial and dtfinal, by first expiry and
-- name. The first expiry is the admission + FUNEXP1 - 1 days (the day of
-- admission counts), the second that + FUNEXP2 days. Variables: dtinicial,
-- dtfinal, id_filial, titulo. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_venc_experiencia.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Vencimentos de experi&#234;ncia">
  <variaveis>
    <variavel nome="dtinicial" tipo="data"/>
    <variavel nome="dtfinal" tipo="data"/>
    <variavel nome="id_filial" tipo="inteiro"/>
    <variavel nome="titulo" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="V"><sql>select FUNNOM, FUNADM, FUNEXP1, FUNEXP2, VENC1, VENC2
from (select F.FUNNOM, F.FUNADM, coalesce(F.FUNEXP1, 0) as FUNEXP1, coalesce(F.FUNEXP2, 0) as FUNEXP2,
        dateadd(coalesce(F.FUNEXP1, 0) - 1 day to F.FUNADM) as VENC1,
        dateadd(coalesce(F.FUNEXP1, 0) - 1 + coalesce(F.FUNEXP2, 0) day to F.FUNADM) as VENC2
      from FO_FUNCIONARIOS F
      where F.ID_FILIAL = :id_filial and coalesce(F.FUNEXP1, 0) + coalesce(F.FUNEXP2, 0) > 0)
where (FUNEXP1 > 0 and VENC1 between :dtinicial and :dtfinal)
   or (FUNEXP2 > 0 and VENC2 between :dtinicial and :dtfinal)
order by VENC1, FUNNOM</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="V" altura="5">
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="80" altura="5" negrito="true" quebra="false">Nome</texto>
        <texto x="82" y="0" largura="22" altura="5" negrito="true" quebra="false">Admiss&#227;o</texto>
        <texto x="106" y="0" largura="18" altura="5" negrito="true" alinhamento="direita" quebra="false">1&#186; per&#237;odo</texto>
        <texto x="126" y="0" largura="22" altura="5" negrito="true" quebra="false">1&#186; vencto.</texto>
        <texto x="148" y="0" largura="18" altura="5" negrito="true" alinhamento="direita" quebra="false">2&#186; per&#237;odo</texto>
        <texto x="168" y="0" largura="22" altura="5" negrito="true" quebra="false">2&#186; vencto.</texto>
        <linha x="0" y="5.5" largura="190"/>
      </cabecalho>
      <texto x="0" y="0" largura="80" altura="5" quebra="false">[V.FUNNOM]</texto>
      <texto x="82" y="0" largura="22" altura="5" quebra="false">[V.FUNADM#dd/mm/yyyy]</texto>
      <texto x="106" y="0" largura="18" altura="5" alinhamento="direita" quebra="false">[V.FUNEXP1]</texto>
      <texto x="126" y="0" largura="22" altura="5" quebra="false">[V.VENC1#dd/mm/yyyy]</texto>
      <texto x="148" y="0" largura="18" altura="5" alinhamento="direita" quebra="false">[V.FUNEXP2]</texto>
      <texto x="168" y="0" largura="22" altura="5" quebra="false" visivel="V.FUNEXP2 > 0">[V.VENC2#dd/mm/yyyy]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

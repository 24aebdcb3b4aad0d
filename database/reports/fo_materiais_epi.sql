-- The materials list of the materials registry ("fo_materiais_epi.fr3"):
-- on the parent "Modelo Zorv.fr3", the working company's materials of the
-- chosen kind (in_filtro "A" both, "M" materials and uniforms, "E"
-- protective equipment) by description, with their kind and approval
-- certificate (CA). The screen sets Titulo1, in_filtro, in_id_empresa and
-- in_id_filial. The text is the XML of reports/relatorio.xsd, kept in ASCII
-- (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_materiais_epi.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Lista de materiais, uniformes e EPI">
  <variaveis>
    <variavel nome="in_filtro" tipo="texto" valor="A"/>
    <variavel nome="in_id_empresa" tipo="inteiro"/>
    <variavel nome="in_id_filial" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="M"><sql>select MATCOD, MATNOM, MATCA,
  case MATESP when ''E'' then ''EPI'' else ''Material / uniforme'' end as TIPO
from FO_MATERIAL
where ID_EMPRESA = :in_id_empresa
  and (cast(:in_filtro as char(1)) = ''A'' or MATESP = cast(:in_filtro as char(1)))
order by MATNOM, MATCOD</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="M" altura="5">
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="100" altura="5" negrito="true" quebra="false">Descri&#231;&#227;o</texto>
        <texto x="105" y="0" largura="50" altura="5" negrito="true" quebra="false">Tipo</texto>
        <texto x="160" y="0" largura="30" altura="5" negrito="true" quebra="false">CA</texto>
        <linha x="0" y="5.5" largura="190" espessura="0.2"/>
      </cabecalho>
      <texto x="0" y="0" largura="100" altura="5" quebra="false">[M.MATNOM]</texto>
      <texto x="105" y="0" largura="50" altura="5" quebra="false">[M.TIPO]</texto>
      <texto x="160" y="0" largura="30" altura="5" quebra="false">[M.MATCA]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

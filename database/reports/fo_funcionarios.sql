-- The employee list ("fo_funcionarios.fr3"), on the parent "Modelo Zorv.fr3":
-- the rows of FO_REL_FUNCIONARIOS (filled by FO_SP_REL_FUNCIONARIOS) by
-- name, with department, function and admission date. It is the base from
-- which the user-report screen starts a new report, and it is written the
-- way that screen's designer writes its templates, so the designer reads
-- it back as its columns. The text is the XML of reports/relatorio.xsd,
-- kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_funcionarios.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Rela&#231;&#227;o de funcion&#225;rios">
  <pagina formato="A4" orientacao="retrato" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Arial" tamanhoFonte="9"/>
  <variaveis>
    <variavel nome="Titulo1" tipo="texto" categoria="Corvanta" valor="Rela&#231;&#227;o de funcion&#225;rios"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F">
      <sql>select * from FO_REL_FUNCIONARIOS order by NOME</sql>
    </consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="5">
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="69" altura="5" negrito="true" quebra="false">Nome</texto>
        <texto x="70" y="0" largura="44" altura="5" negrito="true" quebra="false">Departamento</texto>
        <texto x="115" y="0" largura="44" altura="5" negrito="true" quebra="false">Fun&#231;&#227;o</texto>
        <texto x="160" y="0" largura="29" altura="5" negrito="true" quebra="false">Admiss&#227;o</texto>
        <linha x="0" y="5.5" largura="190" espessura="0.2"/>
      </cabecalho>
      <texto x="0" y="0" largura="69" altura="5" quebra="false">[F.NOME]</texto>
      <texto x="70" y="0" largura="44" altura="5" quebra="false">[F.DEPARTAMENTO]</texto>
      <texto x="115" y="0" largura="44" altura="5" quebra="false">[F.FUNCAO]</texto>
      <texto x="160" y="0" largura="29" altura="5" quebra="false">[F.DATA_ADMISSAO]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

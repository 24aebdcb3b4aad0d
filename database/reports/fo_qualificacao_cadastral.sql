-- "fo_qualificacao_cadastral.fr3": the registration-data check of one
-- establishment, on the parent "Modelo Zorv.fr3" (Titulo1 "Qualificacao
-- cadastral", Titulo2 the establishment). The screen hands in the employees
-- it shows as the dataset "Qualificacao" (OUT_ID_FUNCIONARIO, OUT_NOME,
-- FUNCPF, FUNPIS, FUNNCT, EMPCNPJ, RESPCPF, RET_NOME, RET_CPF, RET_NIS,
-- RET_DN, RET_OBS); one line per employee, the reasons of the result file
-- under "Historico", the line growing with them. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_qualificacao_cadastral.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Qualifica&#231;&#227;o cadastral">
  <conjuntos>
    <host nome="Qualificacao"/>
  </conjuntos>
  <bandas>
    <dados conjunto="Qualificacao" altura="5" estica="true">
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="48" altura="5" negrito="true" quebra="false">Funcion&#225;rio</texto>
        <texto x="49" y="0" largura="25" altura="5" negrito="true" quebra="false">C.P.F.</texto>
        <texto x="75" y="0" largura="22" altura="5" negrito="true" quebra="false">NIS/PIS</texto>
        <texto x="98" y="0" largura="30" altura="5" negrito="true" quebra="false">Data nascimento</texto>
        <texto x="129" y="0" largura="61" altura="5" negrito="true" quebra="false">Hist&#243;rico</texto>
        <linha x="0" y="5.5" largura="190" espessura="0.2"/>
      </cabecalho>
      <texto x="0" y="0" largura="48" altura="5" quebra="false">[Qualificacao.OUT_NOME]</texto>
      <texto x="49" y="0" largura="25" altura="5" quebra="false">[Qualificacao.FUNCPF]</texto>
      <texto x="75" y="0" largura="22" altura="5" quebra="false">[Qualificacao.FUNPIS]</texto>
      <texto x="98" y="0" largura="30" altura="5" quebra="false">[Qualificacao.FUNNCT#dd/mm/yyyy]</texto>
      <texto x="129" y="0" largura="61" altura="5" estica="true" tamanho="8">[Qualificacao.RET_OBS]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The time-card labels ("fo_etiqueta_cartao.fr3"): one label per employee of the batch (id_fo_calcular)
-- who has a shift, by name, two across on the label stock A4350 (cards
-- 85 mm wide): the name, the establishment's CNPJ/CPF and the company, the
-- function and its CBO at the month (movimento), FUNCRT, the shift and the
-- month. The text is the XML of reports/relatorio.xsd, kept in ASCII
-- (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_etiqueta_cartao.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" descricao="Etiqueta A4350 para cart&#227;o ponto (largura do cart&#227;o 85 mm)">
  <pagina formato="A4" orientacao="retrato" margemEsquerda="15" margemDireita="10" margemSuperior="12" margemInferior="10" fonte="Arial" tamanhoFonte="8"/>
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="id_fo_calcular" tipo="inteiro"/>
    <variavel nome="movimento" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="E"><sql>select F.FUNNOM, F.FUNCRT, T.TURGER, E.NOME as EMPRESA, FL.CNPJ_CPF, M.NOME as MUNICIPIO,
  FN.OUT_FUNCAO as FUNCAO, FN.OUT_CARCBO as CBO
from (select distinct ID_FUNCIONARIO from FO_CALCULAR where ID_FO_CALCULAR = :id_fo_calcular) C
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
join FO_TURNOS T on T.TURCOD = F.FUNTUR
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = FL.ID_EMPRESA
left join MUNICIPIOS M on M.CMUCOD = FL.COD_MUNICIPIO
left join FO_SEL_FUNCAO(F.ID_FUNCIONARIO, cast(:movimento as date)) FN on 1 = 1
order by F.FUNNOM, F.ID_FUNCIONARIO</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="E" altura="38.1" colunas="2" larguraColuna="85" espacoColuna="10">
      <texto x="2" y="2" largura="81" altura="5" tamanho="9.5" negrito="true" quebra="false">[E.FUNNOM]</texto>
      <texto x="2" y="8" largura="81" altura="4.5" quebra="false">[E.CNPJ_CPF] - [E.EMPRESA]</texto>
      <texto x="2" y="13" largura="81" altura="4.5" quebra="false">[E.FUNCAO] / [E.CBO]</texto>
      <texto x="2" y="18" largura="81" altura="4.5" quebra="false">[E.FUNCRT]</texto>
      <texto x="2" y="23" largura="81" altura="4.5" quebra="false">[E.TURGER]</texto>
      <texto x="2" y="28" largura="81" altura="4.5" quebra="false">[movimento#mmmm/yyyy]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

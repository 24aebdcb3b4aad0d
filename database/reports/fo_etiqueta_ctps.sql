-- The work-card labels ("fo_etiqueta_ctps.fr3"), two across: for the
-- employees of the selection batch id_fo_calcular, employer, CNPJ, street,
-- municipality, the establishment's activity (by its CNAE), admission and
-- registration number, function and CBO at the admission and the salary of
-- the admission month in figures and words, "por mês" for monthly and "por
-- dia" for daily pay. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_etiqueta_ctps.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Etiquetas da CTPS">
  <variaveis>
    <variavel nome="id_fo_calcular" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="E"><sql>select F.FUNNOM, F.FUNADM, F.FUNMAT, E.NOME as EMPRESA, FI.CNPJ_CPF,
  trim(coalesce(FI.ENDERECO, '''') || '', '' || coalesce(FI.NUMERO, '''')) as ENDERECO_FILIAL,
  coalesce(M.NOME, '''') as MUNICIPIO, FI.UF, coalesce(A.CN3NOME, '''') as ATIVIDADE,
  FC.OUT_FUNCAO as CARGO, FC.OUT_CARCBO as CBO, S.OUT_SALARIO as SALARIO, X.VALOREXTENSO as EXTENSO,
  case F.FUNPAG when ''5'' then ''por dia'' else ''por m&#234;s'' end as PERIODO
from FO_CALCULAR K
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = K.ID_FUNCIONARIO
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = F.ID_EMPRESA
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
left join CODIGO_ATIVIDADE A on A.CN3COD2 = FI.COD_CNAE
left join FO_SEL_FUNCAO(F.ID_FUNCIONARIO, F.FUNADM) FC on 1 = 1
left join FO_SALARIO(extract(year from F.FUNADM), extract(month from F.FUNADM), F.ID_FUNCIONARIO) S on 1 = 1
left join FU_EXTENSO(S.OUT_SALARIO, ''S'') X on 1 = 1
where K.ID_FO_CALCULAR = :id_fo_calcular
order by F.FUNNOM</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <dados conjunto="E" altura="68" colunas="2" larguraColuna="95" espacoColuna="0">
      <retangulo x="1" y="1" largura="92" altura="65"/>
      <texto x="3" y="3" largura="88" altura="6" tamanho="8" quebra="false">Empregador: [E.EMPRESA]</texto>
      <texto x="3" y="9" largura="88" altura="6" tamanho="8" quebra="false">CNPJ: [E.CNPJ_CPF]</texto>
      <texto x="3" y="15" largura="88" altura="6" tamanho="8" quebra="false">Rua: [E.ENDERECO_FILIAL]</texto>
      <texto x="3" y="21" largura="88" altura="6" tamanho="8" quebra="false">Munic&#237;pio: [E.MUNICIPIO]/[E.UF]</texto>
      <texto x="3" y="27" largura="88" altura="9" tamanho="8">Esp. do est.: [E.ATIVIDADE]</texto>
      <texto x="3" y="36" largura="88" altura="6" tamanho="8" quebra="false">Admiss&#227;o: [E.FUNADM#dd/mm/yyyy]   Matr&#237;cula: [E.FUNMAT]</texto>
      <texto x="3" y="42" largura="88" altura="6" tamanho="8" quebra="false">Cargo / CBO: [E.CARGO] / [E.CBO]</texto>
      <texto x="3" y="48" largura="88" altura="9" tamanho="8">Remunera&#231;&#227;o: R$ [E.SALARIO#,0.00] ([E.EXTENSO]) [E.PERIODO]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

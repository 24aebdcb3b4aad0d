-- The basic-food-basket receipt ("fo_recibo_cb.fr3"): as the meal-voucher
-- receipt, with the establishment's CNPJ; only employees who receive the
-- basket (FUNCEB = 1) are printed.
-- Variables: pid_funcionario, pValor (a number), pData, pMesAno.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_recibo_cb.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Recibo de cesta b&#225;sica">
  <variaveis>
    <variavel nome="pid_funcionario" tipo="inteiro"/>
    <variavel nome="pValor" tipo="decimal" valor="0"/>
    <variavel nome="pData" tipo="data"/>
    <variavel nome="pMesAno" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, coalesce(F.FUNMAT, '''') as MATRICULA, F.FUNNOM, FI.NOME_FILIAL, FI.CNPJ_CPF, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :pid_funcionario
  and F.FUNCEB = 1</sql></consulta>
    <consulta nome="X"><sql>select VALOREXTENSO from FU_EXTENSO(:pValor, ''S'')</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado" negrito="true">Empresa: [F.NOME_FILIAL] - CNPJ/CEI: [F.CNPJ_CPF]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Matr&#237;cula: [F.MATRICULA]      Empregado(a): [F.FUNNOM]</texto></filha>
      <filha altura="6"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Recebi de [F.NOME_FILIAL] a cesta b&#225;sica referente ao m&#234;s de [pMesAno], no valor de R$ [pValor#,0.00] ([X.VALOREXTENSO]).</texto></filha>
      <filha altura="8"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pData#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="6"/>
      <filha altura="22">
        <linha x="55" y="14" largura="80"/>
        <texto x="55" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
      <filha altura="10"/>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

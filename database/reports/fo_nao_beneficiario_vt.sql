-- The declaration of not taking transport vouchers ("fo_nao_beneficiario_
-- vt.fr3"): the establishment's name, CNPJ, municipality and state, the
-- employee's name and CPF, the declaration, the date and the signature.
-- Variables: pId_Funcionario, pAno, pMes, pDataAss.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_nao_beneficiario_vt.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Declara&#231;&#227;o de n&#227;o benefici&#225;rio de vale transporte">
  <variaveis>
    <variavel nome="pId_Funcionario" tipo="inteiro"/>
    <variavel nome="pAno" tipo="inteiro"/>
    <variavel nome="pMes" tipo="inteiro"/>
    <variavel nome="pDataAss" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, coalesce(F.FUNCPF, '''') as FUNCPF, FI.NOME_FILIAL, FI.CNPJ_CPF, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :pId_Funcionario</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado" negrito="true">Empresa: [F.NOME_FILIAL] - CNPJ/CEI: [F.CNPJ_CPF]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Munic&#237;pio: [F.MUNICIPIO]/[F.UF_FILIAL]</texto></filha>
      <filha altura="6"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Eu, [F.FUNNOM], CPF [F.FUNCPF], empregado(a) da empresa acima, declaro, para os fins da Lei n.&#186; 7.418, de 16 de dezembro de 1985, e do Decreto n.&#186; 10.854, de 10 de novembro de 2021, que n&#227;o desejo receber o vale-transporte, por n&#227;o necessitar dele para o meu deslocamento resid&#234;ncia-trabalho e vice-versa.</texto></filha>
      <filha altura="3"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Comprometo-me a comunicar &#224; empresa, por escrito, qualquer altera&#231;&#227;o desta situa&#231;&#227;o, ciente de que a declara&#231;&#227;o falsa constitui falta grave.</texto></filha>
      <filha altura="10"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pDataAss#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="22">
        <linha x="55" y="14" largura="80"/>
        <texto x="55" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The extension term of the experience contract ("fo_prorrogacao_contrato.fr3"):
-- the contract signed on the admission date for FUNEXP1 days extended by
-- FUNEXP2 days by mutual agreement. Variables: pId_Funcionario, pAno, pMes,
-- pDataAss. The text is the XML of reports/relatorio.xsd, kept in ASCII
-- (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_prorrogacao_contrato.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Termo de prorroga&#231;&#227;o do contrato de experi&#234;ncia">
  <variaveis>
    <variavel nome="pId_Funcionario" tipo="inteiro"/>
    <variavel nome="pAno" tipo="inteiro"/>
    <variavel nome="pMes" tipo="inteiro"/>
    <variavel nome="pDataAss" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNCPF, F.FUNCTP, F.FUNSER, F.FUNUFC, F.FUNRGE, F.FUNMAT,
  trim(coalesce(F.FUNEND, '''') || '' '' || coalesce(F.FUNEND_NUM, '''') || '' '' || coalesce(F.FUNEND_COMP, '''')) as ENDERECO_FUNC,
  F.FUNBAI, F.FUNCID, F.FUNEST, F.FUNCEP, F.FUNADM, F.FUNEXP1, F.FUNEXP2, F.FUNPAG, F.FUNPIS, F.FUNNCT,
  case when coalesce(F.FUNEXP1, 0) > 0 then 1 else 0 end as TEM_EXPERIENCIA,
  coalesce(F.FUNEXP1, 0) + coalesce(F.FUNEXP2, 0) as EXPERIENCIA_TOTAL,
  FI.NOME_FILIAL, FI.CNPJ_CPF, FI.TIPO_INSCRICAO,
  trim(coalesce(FI.ENDERECO, '''') || '', '' || coalesce(FI.NUMERO, '''')) as ENDERECO_FILIAL,
  FI.BAIRRO as BAIRRO_FILIAL, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO, E.NOME as EMPRESA
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = F.ID_EMPRESA
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :pId_Funcionario</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Pelo presente instrumento particular, de um lado [F.EMPRESA], estabelecida em [F.MUNICIPIO]/[F.UF_FILIAL], na [F.ENDERECO_FILIAL], inscrita sob o n.&#186; [F.CNPJ_CPF], doravante denominada EMPREGADORA, e de outro lado [F.FUNNOM], portador(a) da Carteira de Trabalho e Previd&#234;ncia Social n.&#186; [F.FUNCTP], s&#233;rie [F.FUNSER]-[F.FUNUFC], inscrito(a) no CPF sob o n.&#186; [F.FUNCPF], doravante denominado(a) EMPREGADO(A), fica justo e contratado o seguinte:</texto></filha>
      <filha altura="3"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Por m&#250;tuo acordo entre as partes, fica prorrogado por mais [F.FUNEXP2] dias o contrato de experi&#234;ncia firmado em [F.FUNADM#dd/mm/yyyy], celebrado pelo prazo inicial de [F.FUNEXP1] dias, nos termos do art. 451 da Consolida&#231;&#227;o das Leis do Trabalho, permanecendo inalteradas as demais cl&#225;usulas do contrato. Vencida a prorroga&#231;&#227;o sem manifesta&#231;&#227;o das partes, o contrato passar&#225; a vigorar por prazo indeterminado.</texto></filha>
      <filha altura="6"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pDataAss#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="4"/>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.EMPRESA]</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Testemunha</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Testemunha</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

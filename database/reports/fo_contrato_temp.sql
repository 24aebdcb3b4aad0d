-- The temporary-service contract ("fo_contrato_temp.fr3"), one employee: the
-- parties, the function at the admission and the salary of the admission
-- month in figures and words. Variables: pData (admission), pId_Funcionario,
-- pAno, pMes, pDataAss. The text is the XML of reports/relatorio.xsd, kept
-- in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_contrato_temp.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Contrato de servi&#231;o tempor&#225;rio">
  <variaveis>
    <variavel nome="pData" tipo="data"/>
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
    <consulta nome="S"><sql>select S.OUT_SALARIO, E.VALOREXTENSO as EXTENSO,
  case (select FUNPAG from FO_FUNCIONARIOS where ID_FUNCIONARIO = :pId_Funcionario)
    when ''5'' then ''por dia'' when ''4'' then ''por hora'' else ''por m&#234;s'' end as PERIODO
from FO_SALARIO(:pAno, :pMes, :pId_Funcionario) S
left join FU_EXTENSO(S.OUT_SALARIO, ''S'') E on 1 = 1</sql></consulta>
    <consulta nome="C"><sql>select OUT_FUNCAO, OUT_CARCBO from FO_SEL_FUNCAO(:pId_Funcionario, :pData)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Pelo presente instrumento particular, de um lado [F.EMPRESA], estabelecida em [F.MUNICIPIO]/[F.UF_FILIAL], na [F.ENDERECO_FILIAL], inscrita sob o n.&#186; [F.CNPJ_CPF], doravante denominada EMPREGADORA, e de outro lado [F.FUNNOM], portador(a) da Carteira de Trabalho e Previd&#234;ncia Social n.&#186; [F.FUNCTP], s&#233;rie [F.FUNSER]-[F.FUNUFC], inscrito(a) no CPF sob o n.&#186; [F.FUNCPF], doravante denominado(a) EMPREGADO(A), fica justo e contratado o seguinte:</texto></filha>
      <filha altura="2"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">1. O(A) EMPREGADO(A) &#233; admitido(a) em [F.FUNADM#dd/mm/yyyy] para prestar servi&#231;o tempor&#225;rio na fun&#231;&#227;o de [C.OUT_FUNCAO] (CBO [C.OUT_CARCBO]), atendendo &#224; necessidade transit&#243;ria de substitui&#231;&#227;o de pessoal regular e permanente ou a acr&#233;scimo extraordin&#225;rio de servi&#231;os da EMPREGADORA.</texto></filha>
      <filha altura="2"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">2. Pelos servi&#231;os prestados o(a) EMPREGADO(A) receber&#225; a remunera&#231;&#227;o de R$ [S.OUT_SALARIO#,0.00] ([S.EXTENSO]) [S.PERIODO], sujeita aos descontos previstos em lei.</texto></filha>
      <filha altura="2"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">3. O presente contrato vigorar&#225; pelo prazo necess&#225;rio &#224; execu&#231;&#227;o dos servi&#231;os, observados os limites legais, extinguindo-se de pleno direito ao seu t&#233;rmino, sem necessidade de aviso pr&#233;vio.</texto></filha>
      <filha altura="2"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">4. O(A) EMPREGADO(A) obriga-se a cumprir o regulamento interno da EMPREGADORA e as ordens de servi&#231;o que lhe forem dadas, e a indenizar os danos que causar por dolo ou culpa, ficando autorizado o respectivo desconto (art. 462, &#167; 1&#186;, da CLT).</texto></filha>
      <filha altura="2"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">E, por estarem de pleno acordo, as partes assinam o presente em duas vias de igual teor, na presen&#231;a das testemunhas abaixo.</texto></filha>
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

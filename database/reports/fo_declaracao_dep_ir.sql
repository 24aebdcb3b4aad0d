-- The declaration of dependants for the income tax ("fo_declaracao_dep_ir.fr3"):
-- the employee's dependants with kinship and birth date under the declaration
-- text, place and date. Variables: pId_Funcionario, pAno, pMes, pDataAss.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_declaracao_dep_ir.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Declara&#231;&#227;o de dependentes">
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
    <consulta nome="D"><sql>select FDPNOM, FDPNCT,
  case FDPPAR when 1 then ''C&#244;njuge'' when 2 then ''Companheira(a)'' when 3 then ''Filho(a)''
    when 6 then ''Irm&#227;o(&#227;)'' when 9 then ''Pais/Av&#243;s'' when 10 then ''Menor'' when 11 then ''Incapaz''
    when 12 then ''Ex-c&#244;njuge'' when 99 then ''Outros'' else '''' end as PARENTESCO
from FO_FUNCIONARIOS_DEP
where ID_FUNCIONARIO = :pId_Funcionario
order by FDPNCT, FDPNUM</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empresa: [F.EMPRESA] - [F.NOME_FILIAL]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">CNPJ/CEI/CPF: [F.CNPJ_CPF]</texto></filha>
      <filha altura="4"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Eu, [F.FUNNOM], inscrito(a) no CPF sob o n.&#186; [F.FUNCPF], empregado(a) de [F.EMPRESA], declaro, para fins de dedu&#231;&#227;o na base de c&#225;lculo do imposto de renda retido na fonte, que s&#227;o meus dependentes, nos termos da legisla&#231;&#227;o do imposto de renda, as pessoas relacionadas abaixo, responsabilizando-me pela exatid&#227;o destas informa&#231;&#245;es e comprometendo-me a comunicar qualquer altera&#231;&#227;o.</texto></filha>
      <filha altura="4"/>
    </dados>
    <dados conjunto="D" altura="5">
      <cabecalho altura="6">
        <texto x="0" y="0" largura="110" altura="5" negrito="true" quebra="false">Dependente</texto>
        <texto x="115" y="0" largura="40" altura="5" negrito="true" quebra="false">Parentesco</texto>
        <texto x="160" y="0" largura="30" altura="5" negrito="true" quebra="false">Nascimento</texto>
        <linha x="0" y="5.5" largura="190"/>
      </cabecalho>
      <texto x="0" y="0" largura="110" altura="5" quebra="false">[D.FDPNOM]</texto>
      <texto x="115" y="0" largura="40" altura="5" quebra="false">[D.PARENTESCO]</texto>
      <texto x="160" y="0" largura="30" altura="5" quebra="false">[D.FDPNCT#dd/mm/yyyy]</texto>
    </dados>
    <dados conjunto="F" altura="0">
      <filha altura="10"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pDataAss#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="6"/>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false"></texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

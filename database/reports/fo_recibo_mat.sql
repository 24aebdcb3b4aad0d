-- The receipt of materials and uniforms ("fo_recibo_mat.fr3"): establishment,
-- department at today's date, the employee, the declaration and the list
-- "RELAÇÃO DE MATERIAIS" of the employee's deliveries of materials of kind
-- "M" with date and quantity. Variables: pId_Funcionario, pDataAss.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_recibo_mat.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Recibo de entrega de materiais e uniformes">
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
    <consulta nome="D"><sql>select OUT_DEPARTAMENTO from FO_SEL_DEPARTAMENTO(:pId_Funcionario, current_date)</sql></consulta>
    <consulta nome="M"><sql>select MA.MATNOM, FM.DATA, FM.QTD
from FO_F_MATERIAL FM
join FO_MATERIAL MA on MA.MATCOD = FM.MATCOD
where FM.ID_FUNCIONARIO = :pId_Funcionario and MA.MATESP = ''M''
order by FM.DATA, MA.MATNOM</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empresa: [F.EMPRESA] - [F.NOME_FILIAL]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">CNPJ/CEI/CPF: [F.CNPJ_CPF]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Departamento/Tomador: [D.OUT_DEPARTAMENTO]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empregado(a): [F.FUNNOM]   Matr&#237;cula: [F.FUNMAT]</texto></filha>
      <filha altura="4"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Declaro ter recebido de [F.EMPRESA] os materiais e uniformes relacionados abaixo, para uso exclusivo no trabalho, comprometendo-me a conserv&#225;-los e a devolv&#234;-los quando solicitado ou na rescis&#227;o do contrato de trabalho, autorizando o desconto do valor dos que forem danificados ou extraviados por minha culpa.</texto></filha>
      <filha altura="4"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="centro" negrito="true">RELA&#199;&#195;O DE MATERIAIS</texto></filha>
    </dados>
    <dados conjunto="M" altura="5">
      <cabecalho altura="6">
        <texto x="0" y="0" largura="120" altura="5" negrito="true" quebra="false">Descri&#231;&#227;o</texto>
        <texto x="125" y="0" largura="30" altura="5" negrito="true" quebra="false">Data</texto>
        <texto x="160" y="0" largura="30" altura="5" negrito="true" alinhamento="direita" quebra="false">Quantidade</texto>
        <linha x="0" y="5.5" largura="190"/>
      </cabecalho>
      <texto x="0" y="0" largura="120" altura="5" quebra="false">[M.MATNOM]</texto>
      <texto x="125" y="0" largura="30" altura="5" quebra="false">[M.DATA#dd/mm/yyyy]</texto>
      <texto x="160" y="0" largura="30" altura="5" alinhamento="direita" quebra="false">[M.QTD]</texto>
    </dados>
    <dados conjunto="F" altura="0">
      <filha altura="10"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pDataAss#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="6"/>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.EMPRESA]</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The employer's notice of dismissal ("fo_ap_empregador.fr3"), under article
-- 487 of the labour code, with a notice period of vDiasAviso days: the
-- employee's address, CPF, work card and function at pData, dated pDataAss.
-- Also printed by the notice register. Variables: vDiasAviso,
-- pId_Funcionario, pAno, pMes, pData, pDataAss; from a recorded termination
-- with worked notice also pDataAfast, its last day of work. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_ap_empregador.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Aviso pr&#233;vio do empregador">
  <variaveis>
    <variavel nome="vDiasAviso" tipo="inteiro"/>
    <variavel nome="pId_Funcionario" tipo="inteiro"/>
    <variavel nome="pAno" tipo="inteiro"/>
    <variavel nome="pMes" tipo="inteiro"/>
    <variavel nome="pData" tipo="data"/>
    <variavel nome="pDataAss" tipo="data"/>
    <variavel nome="pDataAfast" tipo="data"/>
    <variavel nome="pDataProjecao" tipo="data"/>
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
    <consulta nome="C"><sql>select OUT_FUNCAO, OUT_CARCBO from FO_SEL_FUNCAO(:pId_Funcionario, :pData)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pDataAss#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="6"/>
      <filha altura="27">
        <texto x="0" y="0" largura="190" altura="5" quebra="false">Ao(&#192;) Sr(a). [F.FUNNOM]</texto>
        <texto x="0" y="5" largura="190" altura="5" quebra="false">[F.ENDERECO_FUNC] - [F.FUNBAI]</texto>
        <texto x="0" y="10" largura="190" altura="5" quebra="false">[F.FUNCID]/[F.FUNEST]  CEP [F.FUNCEP]</texto>
        <texto x="0" y="15" largura="190" altura="5" quebra="false">CPF: [F.FUNCPF]   CTPS: [F.FUNCTP] s&#233;rie [F.FUNSER]-[F.FUNUFC]</texto>
        <texto x="0" y="20" largura="190" altura="5" quebra="false">Fun&#231;&#227;o: [C.OUT_FUNCAO]</texto>
      </filha>
      <filha altura="4"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Pelo presente, comunicamos a V. Sa. que, a partir desta data, fica dispensado(a) dos servi&#231;os que presta a esta empresa, devendo cumprir o aviso pr&#233;vio de [vDiasAviso] dias, nos termos do art. 487 da Consolida&#231;&#227;o das Leis do Trabalho.</texto></filha>
      <filha altura="5" estica="true" visivel="!vazio(pDataAfast)"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">O aviso termina em [pDataAfast#dd/mm/yyyy], seu &#250;ltimo dia de trabalho.</texto></filha>
      <filha altura="3"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Durante o prazo do aviso, V. Sa. poder&#225; optar pela redu&#231;&#227;o de duas horas di&#225;rias na jornada de trabalho ou pela falta ao servi&#231;o por sete dias corridos, sem preju&#237;zo do sal&#225;rio integral (art. 488 da CLT), devendo comunicar sua op&#231;&#227;o a esta empresa.</texto></filha>
      <filha altura="3"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Solicitamos comparecer ao departamento de pessoal, ao t&#233;rmino do aviso, para receber as verbas rescis&#243;rias.</texto></filha>
      <filha altura="3"/>
      <filha altura="6"/>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.EMPRESA]</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Ciente: [F.FUNNOM]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

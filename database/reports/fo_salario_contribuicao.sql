-- The list of the contribution salaries of one employee ("fo_salario_
-- contribuicao.fr3"): the establishment, the employee's documents, and per
-- month of the period the contribution salary, the INSS withheld and the
-- date it is paid (FO_SP_REL_SAL_CONTRIBUICAO), with the employer's
-- declaration. Variables: in_id_funcionario, in_mov_inicial, in_mov_final,
-- in_id_filial.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_salario_contribuicao.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Rela&#231;&#227;o dos sal&#225;rios de contribui&#231;&#227;o">
  <variaveis>
    <variavel nome="in_id_funcionario" tipo="inteiro"/>
    <variavel nome="in_mov_inicial" tipo="data"/>
    <variavel nome="in_mov_final" tipo="data"/>
    <variavel nome="in_id_filial" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNADM, F.FUNPIS, F.FUNCPF, F.FUNCTP, F.FUNSER,
  iif(F.FUNDEM is null, ''-'', lpad(extract(day from F.FUNDEM), 2, ''0'') || ''/'' || lpad(extract(month from F.FUNDEM), 2, ''0'') || ''/'' || extract(year from F.FUNDEM)) as DEMISSAO,
  FI.NOME_FILIAL, FI.CNPJ_CPF, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO,
  trim(coalesce(FI.ENDERECO, '''') || '', '' || coalesce(FI.NUMERO, '''') || '' '' || coalesce(FI.COMPLEMENTO, '''')) as ENDERECO_FILIAL,
  coalesce(FI.BAIRRO, '''') as BAIRRO_FILIAL, coalesce(FI.CEP, '''') as CEP_FILIAL
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :in_id_funcionario</sql></consulta>
    <consulta nome="S"><sql>select OUT_MOVIMENTO, OUT_CONTRIBUICAO, OUT_RECOLHIMENTO, OUT_DT_RECOLHIMENTO
from FO_SP_REL_SAL_CONTRIBUICAO(:in_id_funcionario, :in_mov_inicial, :in_mov_final)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="46">
      <retangulo x="0" y="0" largura="190" altura="44"/>
      <texto x="2" y="1" largura="186" altura="5" quebra="false" negrito="true">Empresa: [F.NOME_FILIAL]</texto>
      <texto x="2" y="6" largura="90" altura="5" quebra="false">CNPJ/CEI: [F.CNPJ_CPF]</texto>
      <texto x="2" y="11" largura="186" altura="5" quebra="false">Endere&#231;o: [F.ENDERECO_FILIAL] - [F.BAIRRO_FILIAL] - [F.MUNICIPIO]/[F.UF_FILIAL] - CEP [F.CEP_FILIAL]</texto>
      
      <linha x="0" y="17" largura="190"/>
      <texto x="2" y="19" largura="140" altura="5" quebra="false" negrito="true">Empregado(a): [F.FUNNOM]</texto>
      <texto x="145" y="19" largura="43" altura="5" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
      <texto x="2" y="25" largura="70" altura="5" quebra="false">PIS/NIT: [F.FUNPIS]</texto>
      <texto x="75" y="25" largura="70" altura="5" quebra="false">CPF: [F.FUNCPF]</texto>
      <texto x="2" y="31" largura="100" altura="5" quebra="false">CTPS: [F.FUNCTP]   S&#233;rie: [F.FUNSER]</texto>
      <texto x="145" y="31" largura="43" altura="5" quebra="false">Demiss&#227;o: [F.DEMISSAO]</texto>
      <texto x="2" y="37" largura="186" altura="5" quebra="false">Per&#237;odo: [in_mov_inicial#dd/mm/yyyy] a [in_mov_final#dd/mm/yyyy]</texto>
      
    </dados>
    <dados conjunto="S" altura="5">
      <cabecalho altura="7">
        <texto x="0" y="0" largura="40" altura="5" quebra="false" negrito="true">Compet&#234;ncia</texto>
        <texto x="45" y="0" largura="45" altura="5" quebra="false" negrito="true" alinhamento="direita">Sal&#225;rio de contribui&#231;&#227;o</texto>
        <texto x="95" y="0" largura="45" altura="5" quebra="false" negrito="true" alinhamento="direita">Contribui&#231;&#227;o INSS</texto>
        <texto x="150" y="0" largura="40" altura="5" quebra="false" negrito="true" alinhamento="direita">Recolhimento</texto>
        <linha x="0" y="6" largura="190"/>
      </cabecalho>
      <texto x="0" y="0" largura="40" altura="5" quebra="false">[S.OUT_MOVIMENTO#mm/yyyy]</texto>
      <texto x="45" y="0" largura="45" altura="5" quebra="false" alinhamento="direita">[S.OUT_CONTRIBUICAO#,0.00]</texto>
      <texto x="95" y="0" largura="45" altura="5" quebra="false" alinhamento="direita">[S.OUT_RECOLHIMENTO#,0.00]</texto>
      <texto x="150" y="0" largura="40" altura="5" quebra="false" alinhamento="direita">[S.OUT_DT_RECOLHIMENTO#dd/mm/yyyy]</texto>
    </dados>
    <dados conjunto="F" altura="0">
      <filha altura="8"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Declaramos, para os devidos fins, que os sal&#225;rios de contribui&#231;&#227;o acima relacionados correspondem aos registrados em nossa folha de pagamento e que as contribui&#231;&#245;es previdenci&#225;rias deles descontadas foram recolhidas nas datas indicadas.</texto></filha>
      <filha altura="8"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], ____ de ______________________ de ________.</texto></filha>
      <filha altura="22">
        <linha x="55" y="14" largura="80"/>
        <texto x="55" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.NOME_FILIAL]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The request for transport vouchers ("fo_pedido_vt.fr3"): the employee's
-- name and address (street, district, city, state and postal code) to his
-- own establishment (name and CNPJ), the request and the authorisation of
-- the deduction under the transport-voucher law, blank lines for the
-- lines used, the date and the signature.
-- Variables: pId_Funcionario, pAno, pMes, pDataAss.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_pedido_vt.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Pedido de concess&#227;o de vale transporte">
  <variaveis>
    <variavel nome="pId_Funcionario" tipo="inteiro"/>
    <variavel nome="pAno" tipo="inteiro"/>
    <variavel nome="pMes" tipo="inteiro"/>
    <variavel nome="pDataAss" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, trim(coalesce(F.FUNEND, '''') || '' '' || coalesce(F.FUNEND_NUM, '''') || '' '' || coalesce(F.FUNEND_COMP, '''')) as ENDERECO_FUNC,
  coalesce(F.FUNBAI, '''') as FUNBAI, coalesce(F.FUNCID, '''') as FUNCID, coalesce(F.FUNEST, '''') as FUNEST,
  coalesce(F.FUNCEP, '''') as FUNCEP, FI.NOME_FILIAL, FI.CNPJ_CPF, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :pId_Funcionario</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado" negrito="true">&#192; [F.NOME_FILIAL] - CNPJ/CEI: [F.CNPJ_CPF]</texto></filha>
      <filha altura="4"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Eu, [F.FUNNOM], residente em [F.ENDERECO_FUNC] - [F.FUNBAI], [F.FUNCID]/[F.FUNEST], CEP [F.FUNCEP], solicito a concess&#227;o do vale-transporte para o meu deslocamento resid&#234;ncia-trabalho e vice-versa, nos termos da Lei n.&#186; 7.418, de 16 de dezembro de 1985, e do Decreto n.&#186; 10.854, de 10 de novembro de 2021, e autorizo o desconto de at&#233; 6% (seis por cento) do meu sal&#225;rio b&#225;sico para o custeio do benef&#237;cio.</texto></filha>
      <filha altura="3"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Comprometo-me a utilizar o vale-transporte exclusivamente nesse deslocamento e a atualizar as informa&#231;&#245;es abaixo sempre que mudar de endere&#231;o ou de meio de transporte, ciente de que a declara&#231;&#227;o falsa ou o uso indevido do vale-transporte constituem falta grave.</texto></filha>
      <filha altura="4"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado" negrito="true">Meios de transporte utilizados (linha, itiner&#225;rio e quantidade de passagens por dia):</texto></filha>
      <filha altura="2"/>
      <filha altura="8"><linha x="0" y="7" largura="190"/></filha>
      <filha altura="8"><linha x="0" y="7" largura="190"/></filha>
      <filha altura="8"><linha x="0" y="7" largura="190"/></filha>
      <filha altura="8"><linha x="0" y="7" largura="190"/></filha>
      <filha altura="8"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pDataAss#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="22">
        <linha x="55" y="14" largura="80"/>
        <texto x="55" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

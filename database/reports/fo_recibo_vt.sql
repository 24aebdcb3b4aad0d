-- The transport-voucher receipt ("fo_recibo_vt.fr3"): the employee and his
-- address, the establishment, and per transport line of FO_VT_CALCULADO
-- for the month `movimento` the line, itinerary, unit price, quantity and
-- value, with the totals, the declaration, the date and the signature.
-- Variables: pid_funcionario, pAno, pMes, pData, movimento, pMesAno.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_recibo_vt.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Recibo de vale transporte">
  <variaveis>
    <variavel nome="pid_funcionario" tipo="inteiro"/>
    <variavel nome="pAno" tipo="inteiro"/>
    <variavel nome="pMes" tipo="inteiro"/>
    <variavel nome="pData" tipo="data"/>
    <variavel nome="movimento" tipo="data"/>
    <variavel nome="pMesAno" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM,
  trim(coalesce(F.FUNEND, '''') || '' '' || coalesce(F.FUNEND_NUM, '''') || '' '' || coalesce(F.FUNEND_COMP, '''')) || '' - '' || coalesce(F.FUNCID, '''') || ''/'' || coalesce(F.FUNEST, '''') as ENDERECO_FUNC,
  FI.NOME_FILIAL, FI.CNPJ_CPF, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :pid_funcionario</sql></consulta>
    <consulta nome="L"><sql>select T.ETRNOM, coalesce(T.ETRITI, '''') as ETRITI, coalesce(T.ETRVPA, 0) as ETRVPA,
  coalesce(V.QTD_TOTAL, 0) as QTD_TOTAL, coalesce(V.VALOR_TOTAL, 0) as VALOR_TOTAL
from FO_VT_CALCULADO V
join FO_EMPRESAS_TRANSPORTE T on T.ETRCOD = V.ID_LINHA
where V.ID_FUNCIONARIO = :pid_funcionario and V.MOVIMENTO = :movimento
order by T.ETRNOM</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado" negrito="true">Empresa: [F.NOME_FILIAL] - CNPJ/CEI: [F.CNPJ_CPF] - [F.MUNICIPIO]/[F.UF_FILIAL]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empregado(a): [F.FUNNOM]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Endere&#231;o: [F.ENDERECO_FUNC]</texto></filha>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">M&#234;s de refer&#234;ncia: [pMesAno]</texto></filha>
      <filha altura="4"/>
    </dados>
    <dados conjunto="L" altura="5">
      <total nome="TotalQtd" expressao="L.QTD_TOTAL"/>
      <total nome="TotalValor" expressao="L.VALOR_TOTAL"/>
      <cabecalho altura="7">
        <texto x="0" y="0" largura="60" altura="5" quebra="false" negrito="true">Linha</texto>
        <texto x="62" y="0" largura="60" altura="5" quebra="false" negrito="true">Itiner&#225;rio</texto>
        <texto x="124" y="0" largura="22" altura="5" quebra="false" negrito="true" alinhamento="direita">Valor unit.</texto>
        <texto x="148" y="0" largura="16" altura="5" quebra="false" negrito="true" alinhamento="direita">Qtde.</texto>
        <texto x="166" y="0" largura="24" altura="5" quebra="false" negrito="true" alinhamento="direita">Valor</texto>
        <linha x="0" y="6" largura="190"/>
      </cabecalho>
      <texto x="0" y="0" largura="60" altura="5" quebra="false">[L.ETRNOM]</texto>
      <texto x="62" y="0" largura="60" altura="5" quebra="false">[L.ETRITI]</texto>
      <texto x="124" y="0" largura="22" altura="5" quebra="false" alinhamento="direita">[L.ETRVPA#,0.00]</texto>
      <texto x="148" y="0" largura="16" altura="5" quebra="false" alinhamento="direita">[L.QTD_TOTAL]</texto>
      <texto x="166" y="0" largura="24" altura="5" quebra="false" alinhamento="direita">[L.VALOR_TOTAL#,0.00]</texto>
      <rodape altura="7">
        <linha x="0" y="0.5" largura="190"/>
        <texto x="0" y="1.5" largura="120" altura="5" quebra="false" negrito="true">Total</texto>
        <texto x="148" y="1.5" largura="16" altura="5" quebra="false" negrito="true" alinhamento="direita">[TotalQtd#0]</texto>
        <texto x="166" y="1.5" largura="24" altura="5" quebra="false" negrito="true" alinhamento="direita">[TotalValor#,0.00]</texto>
      </rodape>
    </dados>
    <dados conjunto="F" altura="0">
      <filha altura="6"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Declaro ter recebido os vales-transporte acima relacionados, referentes ao m&#234;s [pMesAno], para uso exclusivo no meu deslocamento resid&#234;ncia-trabalho e vice-versa, nos termos da Lei n.&#186; 7.418, de 16 de dezembro de 1985.</texto></filha>
      <filha altura="8"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pData#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="22">
        <linha x="55" y="14" largura="80"/>
        <texto x="55" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

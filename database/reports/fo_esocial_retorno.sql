-- The eSocial return list of the eSocial manager ("fo_esocial_retorno.fr3"),
-- on the parent "Modelo Zorv.fr3": the event rows of one company's batches,
-- newest batch first, processed ones (status "1") or rejected ones (any
-- other status), whose batch was received between dtInicial and dtFinal;
-- per row the event code, the item, the return, the protocol, the
-- occurrence, the reception and the batch's answer. Variables: id_empresa,
-- id_filial (kept for the callers, not read), status, dtInicial, dtFinal.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_esocial_retorno.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Retorno do e-Social">
  <variaveis>
    <variavel nome="id_empresa" tipo="inteiro"/>
    <variavel nome="id_filial" tipo="inteiro" valor="-1"/>
    <variavel nome="status" tipo="texto"/>
    <variavel nome="dtInicial" tipo="data"/>
    <variavel nome="dtFinal" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="Emp"><sql>select NOME from EMPRESAS where ID_EMPRESA = :pEmp</sql>
      <parametro nome="pEmp" expressao="id_empresa"/>
    </consulta>
    <consulta nome="R"><sql>select r.CLASSE, r.ID_ITEM, r.DESCRICAO, l.PROTOCOLO_ENVIO, r.DESC_OCORRENCIA,
        l.DH_RECEPCAO, l.DESC_RESPOSTA
      from FO_ES_RET_LOTE l
      join FO_ES_RET_LOTE_RETORNO r on r.ID_FO_ES_RET_LOTE = l.ID_FO_ES_RET_LOTE
      where l.ID_EMPRESA = :pEmp
        and r.STATUS = case when :pSts = ''1'' then ''OK'' else ''ER'' end
        and cast(l.DH_RECEPCAO as date) between :pdti and :pdtf
      order by l.DH_RECEPCAO desc, l.ID_FO_ES_RET_LOTE desc, r.ID_FO_ES_RET_LOTE_RETORNO</sql>
      <parametro nome="pEmp" expressao="id_empresa"/>
      <parametro nome="pSts" expressao="status"/>
      <parametro nome="pdti" expressao="dtInicial"/>
      <parametro nome="pdtf" expressao="dtFinal"/>
    </consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="R" altura="5" estica="true">
      <cabecalho altura="13" reimprime="true">
        <texto x="0" y="0" largura="190" altura="5" tamanho="9" negrito="true" quebra="false">[Emp.NOME]</texto>
        <retangulo x="0" y="7" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0.5" y="7.5" largura="13" altura="4" tamanho="7" negrito="true" quebra="false">Registro</texto>
        <texto x="14" y="7.5" largura="13" altura="4" tamanho="7" negrito="true" quebra="false">C&#243;digo</texto>
        <texto x="28" y="7.5" largura="49" altura="4" tamanho="7" negrito="true" quebra="false">Retorno</texto>
        <texto x="78" y="7.5" largura="27" altura="4" tamanho="7" negrito="true" quebra="false">Protocolo</texto>
        <texto x="106" y="7.5" largura="39" altura="4" tamanho="7" negrito="true" quebra="false">Ocorr&#234;ncia</texto>
        <texto x="146" y="7.5" largura="23" altura="4" tamanho="7" negrito="true" quebra="false">Data/Hora</texto>
        <texto x="170" y="7.5" largura="20" altura="4" tamanho="7" negrito="true" quebra="false">Envio/Resposta</texto>
      </cabecalho>
      <texto x="0.5" y="0" largura="13" altura="5" tamanho="7" quebra="false">[R.CLASSE]</texto>
      <texto x="14" y="0" largura="13" altura="5" tamanho="7" quebra="false">[R.ID_ITEM]</texto>
      <texto x="28" y="0" largura="49" altura="5" tamanho="7" estica="true">[R.DESCRICAO]</texto>
      <texto x="78" y="0" largura="27" altura="5" tamanho="7" quebra="false">[R.PROTOCOLO_ENVIO]</texto>
      <texto x="106" y="0" largura="39" altura="5" tamanho="7" estica="true">[R.DESC_OCORRENCIA]</texto>
      <texto x="146" y="0" largura="23" altura="5" tamanho="7" quebra="false">[R.DH_RECEPCAO#dd/mm/yyyy hh:nn]</texto>
      <texto x="170" y="0" largura="20" altura="5" tamanho="7" estica="true">[R.DESC_RESPOSTA]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2026-12-13', TIME '08:00:00', 0);

-- The payment cheques ("fo_cheque.fr3"), on the parent "Modelo Zorv.fr3". One cheque a row of FO_TEMP_CHEQUE of
-- the run (pidtmp), by payee. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references);
-- a literal holds at most 16,383 characters over the UTF8 connection, so a
-- longer template goes on with "STREAM = STREAM || ...".
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_cheque.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Cheques para pagamento">
  <variaveis>
    <variavel nome="pidtmp" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="C"><sql>select VALOR, EXTENSO1, EXTENSO2, FAVORECIDO, CIDADE, DIA, MES, ANO
from FO_TEMP_CHEQUE where ID_TEMP = :pidtmp
order by FAVORECIDO</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="0"/>
    <rodapePagina altura="0"/>
    <dados conjunto="C" altura="88">
      <retangulo x="0" y="2" largura="180" altura="80"/>
      <texto x="120" y="6" largura="56" altura="7" tamanho="12" negrito="true" alinhamento="direita" quebra="false">R$ [C.VALOR#,0.00]</texto>
      <texto x="4" y="16" largura="172" altura="5" tamanho="9.5" quebra="false">Pague por este cheque a quantia de</texto>
      <texto x="4" y="21.5" largura="172" altura="10.5" tamanho="9.5" negrito="true">[C.EXTENSO1] ********</texto>
      <texto x="4" y="32" largura="172" altura="5.5" tamanho="9.5" negrito="true" quebra="false">[C.EXTENSO2]</texto>
      <texto x="4" y="40" largura="172" altura="5.5" tamanho="10" quebra="false">a [C.FAVORECIDO] ou &#224; sua ordem.</texto>
      <texto x="60" y="54" largura="116" altura="5.5" tamanho="10" alinhamento="direita" quebra="false">[C.CIDADE], [C.DIA] de [C.MES] de [C.ANO]</texto>
      <linha x="96" y="74" largura="80"/>
      <linha x="0" y="86" largura="180" tracado="tracejado"/>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

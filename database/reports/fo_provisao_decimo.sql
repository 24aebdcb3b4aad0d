-- The 13th-salary provision ("fo_provisao_decimo.fr3"), on the parent
-- "Modelo Zorv.fr3": the establishment's name and CNPJ and the rows of the
-- run "pId_TEMP" of FO_TEMP_REL_PROVISAO_DECIMO, per employee the twelfths
-- ("6,12": months and the 12 of the year), the remuneration of the month
-- "MesAno", the remuneration with the averages, provision, INSS, FGTS and
-- sum, with the "Totais" of the money columns. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_provisao_decimo.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Provis&#227;o cont&#225;bil de 13&#186; sal&#225;rio">
  <variaveis>
    <variavel nome="pId_TEMP" tipo="inteiro"/>
    <variavel nome="pId_FILIAL" tipo="inteiro"/>
    <variavel nome="MesAno" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select NOME_FILIAL, CNPJ_CPF from FILIAIS where ID_FILIAL = :pId_FILIAL</sql></consulta>
    <consulta nome="P"><sql>select * from FO_TEMP_REL_PROVISAO_DECIMO where ID_TEMP = :pId_TEMP order by NOME</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="P" altura="4.2">
      <total nome="TREMUN" expressao="P.VLRREMUN"/>
      <total nome="TTERCO" expressao="P.VLRTERCO"/>
      <total nome="TPROVIS" expressao="P.VLRPROVIS"/>
      <total nome="TINSS" expressao="P.VLRINSS"/>
      <total nome="TFGTS" expressao="P.VLRFGTS"/>
      <total nome="TSOMA" expressao="P.VLRSOMA"/>
      <cabecalho altura="20" reimprime="true">
        <retangulo x="0" y="11" largura="190" altura="8.5" fundo="#E6E6E6"/>
        <texto x="0" y="0" largura="130" altura="5" quebra="false" tamanho="9.5" negrito="true">[FL.NOME_FILIAL]</texto>
        <texto x="130" y="0" largura="60" altura="5" quebra="false" tamanho="9" alinhamento="direita">CNPJ: [FL.CNPJ_CPF]</texto>
        <texto x="0.3" y="15" largura="50.4" altura="4" quebra="false" tamanho="6.5" negrito="true">Funcion&#225;rio</texto>
        <texto x="51.3" y="15" largura="28.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Avos</texto>
        <texto x="70.3" y="11.3" largura="29.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Remunera&#231;&#227;o em</texto>
        <texto x="80.3" y="15" largura="19.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[MesAno]</texto>
        <texto x="100.3" y="11.3" largura="17.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Remunera&#231;&#227;o</texto>
        <texto x="100.3" y="15" largura="17.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">+ m&#233;dias</texto>
        <texto x="118.3" y="15" largura="17.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Provis&#227;o</texto>
        <texto x="136.3" y="15" largura="16.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">INSS</texto>
        <texto x="153.3" y="15" largura="16.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">FGTS</texto>
        <texto x="170.3" y="15" largura="19.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Soma</texto>
      </cabecalho>
        <texto x="0.3" y="0" largura="50.4" altura="4" quebra="false" tamanho="6.5">[P.NOME]</texto>
        <texto x="51.3" y="0" largura="28.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[P.QTDDIA#,0.00]</texto>
        <texto x="80.3" y="0" largura="19.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[P.VLRREMUN#,0.00]</texto>
        <texto x="100.3" y="0" largura="17.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[P.VLRTERCO#,0.00]</texto>
        <texto x="118.3" y="0" largura="17.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[P.VLRPROVIS#,0.00]</texto>
        <texto x="136.3" y="0" largura="16.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[P.VLRINSS#,0.00]</texto>
        <texto x="153.3" y="0" largura="16.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[P.VLRFGTS#,0.00]</texto>
        <texto x="170.3" y="0" largura="19.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[P.VLRSOMA#,0.00]</texto>
      <rodape altura="6">
        <linha x="0" y="0.5" largura="190" espessura="0.3"/>
        <texto x="0.3" y="1.2" largura="50" altura="4" quebra="false" tamanho="6.5" negrito="true">Totais</texto>
        <texto x="80.3" y="1.2" largura="19.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TREMUN#,0.00]</texto>
        <texto x="100.3" y="1.2" largura="17.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TTERCO#,0.00]</texto>
        <texto x="118.3" y="1.2" largura="17.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TPROVIS#,0.00]</texto>
        <texto x="136.3" y="1.2" largura="16.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TINSS#,0.00]</texto>
        <texto x="153.3" y="1.2" largura="16.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TFGTS#,0.00]</texto>
        <texto x="170.3" y="1.2" largura="19.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TSOMA#,0.00]</texto>
      </rodape>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

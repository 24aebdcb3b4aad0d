-- The net-pay list ("fo_liquidos.fr3"), on the parent "Modelo Zorv.fr3". The employees of the batch with a net
-- above zero on the month's first day (FO_SP_REL_LIQUIDO), with the sums
-- of earnings, deductions and net, and the totals of the three columns.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_liquidos.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Rela&#231;&#227;o de l&#237;quidos">
  <variaveis>
    <variavel nome="in_id_fo_calcular" tipo="inteiro"/>
    <variavel nome="in_movimento" tipo="data"/>
    <variavel nome="in_id_filial" tipo="inteiro" valor="-1"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select NOME_FILIAL, CNPJ_CPF from FILIAIS where ID_FILIAL = :in_id_filial</sql></consulta>
    <consulta nome="L"><sql>select OUT_FUNCIONARIO, OUT_PROVENTOS, OUT_DESCONTOS, OUT_LIQUIDO
from FO_SP_REL_LIQUIDO(:in_id_fo_calcular, :in_movimento)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="L" altura="4.5">
      <total nome="TotProventos" expressao="L.OUT_PROVENTOS"/>
      <total nome="TotDescontos" expressao="L.OUT_DESCONTOS"/>
      <total nome="TotLiquido" expressao="L.OUT_LIQUIDO"/>
      <cabecalho altura="17" reimprime="true">
        <texto x="0" y="0" largura="130" altura="5" tamanho="9.5" negrito="true" quebra="false">[FL.NOME_FILIAL]</texto>
        <texto x="130" y="0" largura="60" altura="5" tamanho="9.5" alinhamento="direita" quebra="false">CNPJ: [FL.CNPJ_CPF]</texto>
        <texto x="0" y="5.5" largura="190" altura="5" tamanho="9" quebra="false">M&#234;s: [in_movimento#mmmm/yyyy]</texto>
        <retangulo x="0" y="11.5" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0.5" y="12" largura="100" altura="4" tamanho="8" negrito="true" quebra="false">Funcion&#225;rio</texto>
        <texto x="100" y="12" largura="29" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Proventos</texto>
        <texto x="130" y="12" largura="29" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Descontos</texto>
        <texto x="160" y="12" largura="29.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">L&#237;quido</texto>
      </cabecalho>
      <texto x="0.5" y="0" largura="99" altura="4.5" tamanho="8" quebra="false">[L.OUT_FUNCIONARIO]</texto>
      <texto x="100" y="0" largura="29" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[L.OUT_PROVENTOS#,0.00]</texto>
      <texto x="130" y="0" largura="29" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[L.OUT_DESCONTOS#,0.00]</texto>
      <texto x="160" y="0" largura="29.5" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[L.OUT_LIQUIDO#,0.00]</texto>
      <rodape altura="7">
        <linha x="0" y="0.5" largura="190" espessura="0.3"/>
        <texto x="0.5" y="1.5" largura="99" altura="4.5" tamanho="8" negrito="true" quebra="false">Totais</texto>
        <texto x="100" y="1.5" largura="29" altura="4.5" tamanho="8" negrito="true" alinhamento="direita" quebra="false">[TotProventos#,0.00]</texto>
        <texto x="130" y="1.5" largura="29" altura="4.5" tamanho="8" negrito="true" alinhamento="direita" quebra="false">[TotDescontos#,0.00]</texto>
        <texto x="160" y="1.5" largura="29.5" altura="4.5" tamanho="8" negrito="true" alinhamento="direita" quebra="false">[TotLiquido#,0.00]</texto>
      </rodape>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The pro-labore receipt ("fo_recibo_prolabore.fr3"), on the parent "Modelo Zorv.fr3". One a page from
-- FO_SP_REL_RECIBO_RPA_PRO(inAno, inMes, inID, "P"). The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references);
-- a literal holds at most 16,383 characters over the UTF8 connection, so a
-- longer template goes on with "STREAM = STREAM || ...".
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_recibo_prolabore.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Recibo de pr&#243;-labore">
  <variaveis>
    <variavel nome="inAno" tipo="inteiro"/>
    <variavel nome="inMes" tipo="inteiro"/>
    <variavel nome="inID" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="P"><sql>select * from FO_SP_REL_RECIBO_RPA_PRO(:inAno, :inMes, :inID, &apos;P&apos;)</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="0"/>
    <rodapePagina altura="0"/>
    <dados conjunto="P" altura="145.0" novaPagina="true">
      <retangulo x="0" y="0" largura="190" altura="17"/>
      <texto x="2" y="1" largura="130" altura="5.5" tamanho="10.5" negrito="true" quebra="false">[P.OUT_FILIALNOM]</texto>
      <texto x="2" y="6.5" largura="130" altura="4.5" tamanho="8.5" quebra="false">CNPJ/CPF: [P.OUT_FINIALDOC]</texto>
      <texto x="2" y="11" largura="130" altura="4.5" tamanho="8.5" quebra="false">[P.OUT_FINIALCID]</texto>
      <texto x="132" y="1" largura="56" altura="4.5" tamanho="8.5" alinhamento="direita" quebra="false">Recibo n&#186; [P.OUT_NUMRECIBO]</texto>
      <texto x="0" y="20" largura="190" altura="7" tamanho="13" negrito="true" alinhamento="centro" quebra="false">RECIBO DE PR&#211;-LABORE</texto>
      <texto x="0" y="29" largura="190" altura="6" tamanho="9" quebra="false">Nome: [P.OUT_NOME]</texto>
      <texto x="0" y="35" largura="63" altura="5" tamanho="8.5" quebra="false">PIS/INSS: [P.OUT_NUMINSS]</texto>
      <texto x="63" y="35" largura="63" altura="5" tamanho="8.5" quebra="false">CPF: [P.OUT_NUMCPF]</texto>
      <texto x="126" y="35" largura="64" altura="5" tamanho="8.5" quebra="false">RG: [P.OUT_NUMRG]</texto>
      <texto x="0" y="42" largura="190" altura="14" tamanho="9.5" alinhamento="justificado">Recebi da empresa acima identificada, a import&#226;ncia l&#237;quida supra de [P.OUT_VLRLIQ#R$ #,0.00] ([P.OUT_VLREXTENSO]), referente ao Pr&#243;-Labore do m&#234;s de [P.OUT_DATA#mmmm/yyyy], deduzidos os descontos exigidos em leis.</texto>
      <retangulo x="0" y="57" largura="190" altura="57.0"/>
      <texto x="2" y="58" largura="120" altura="5" tamanho="9" negrito="true" quebra="false">Cr&#233;ditos</texto>
      <texto x="2" y="63.5" largura="120" altura="5" tamanho="9" quebra="false">Pr&#243;-labore</texto>
      <texto x="130" y="63.5" largura="58" altura="5" tamanho="9" alinhamento="direita" quebra="false">[P.OUT_VLRBASE#,0.00]</texto>
      <texto x="2" y="69.0" largura="120" altura="5" tamanho="9" quebra="false">Outros cr&#233;ditos</texto>
      <texto x="130" y="69.0" largura="58" altura="5" tamanho="9" alinhamento="direita" quebra="false">[P.OUT_VLRCREOUT#,0.00]</texto>
      <texto x="2" y="74.5" largura="120" altura="5" tamanho="9" negrito="true" quebra="false">Total de cr&#233;ditos</texto>
      <texto x="130" y="74.5" largura="58" altura="5" tamanho="9" negrito="true" alinhamento="direita" quebra="false">[P.OUT_VLRCRETOT#,0.00]</texto>
      <texto x="2" y="80.0" largura="120" altura="5" tamanho="9" negrito="true" quebra="false">D&#233;bitos</texto>
      <texto x="2" y="85.5" largura="120" altura="5" tamanho="9" quebra="false">INSS ([P.OUT_VLRTAXA#,0.00] %)</texto>
      <texto x="130" y="85.5" largura="58" altura="5" tamanho="9" alinhamento="direita" quebra="false">[P.OUT_VLRINSS#,0.00]</texto>
      <texto x="2" y="91.0" largura="120" altura="5" tamanho="9" quebra="false">Imposto de renda retido</texto>
      <texto x="130" y="91.0" largura="58" altura="5" tamanho="9" alinhamento="direita" quebra="false">[P.OUT_VLRDEBIR#,0.00]</texto>
      <texto x="2" y="96.5" largura="120" altura="5" tamanho="9" quebra="false">Outros d&#233;bitos</texto>
      <texto x="130" y="96.5" largura="58" altura="5" tamanho="9" alinhamento="direita" quebra="false">[P.OUT_VLRDEBOUT#,0.00]</texto>
      <texto x="2" y="102.0" largura="120" altura="5" tamanho="9" negrito="true" quebra="false">Total de d&#233;bitos</texto>
      <texto x="130" y="102.0" largura="58" altura="5" tamanho="9" negrito="true" alinhamento="direita" quebra="false">[P.OUT_VLRDEBTOT#,0.00]</texto>
      <texto x="2" y="107.5" largura="120" altura="5" tamanho="9" negrito="true" quebra="false">Valor l&#237;quido</texto>
      <texto x="130" y="107.5" largura="58" altura="5" tamanho="9" negrito="true" alinhamento="direita" quebra="false">[P.OUT_VLRLIQ#,0.00]</texto>
      <texto x="0" y="117.0" largura="190" altura="5" tamanho="9" quebra="false">[P.OUT_FINIALCID], ____ de ______________ de ______.</texto>
      <linha x="50" y="131.0" largura="90"/>
      <texto x="50" y="131.5" largura="90" altura="4" tamanho="8" alinhamento="centro" quebra="false">Assinatura do s&#243;cio</texto>
      <texto x="0" y="139.0" largura="190" altura="4.5" tamanho="8" quebra="false">Contabilista: [P.OUT_CTD_NOME]   CRC: [P.OUT_CTD_UFCRC]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The social-security slip ("fo_gps.fr3"), on the parent "Modelo Zorv.fr3":
-- per slip of FO_GPS_REL, two copies of the form with the headings, field 1
-- (name, phone, address), field 2 (the due date, when the screen passes
-- one), the notice on the minimum amount, and fields 3 to 12 on the right
-- (6 the INSS value, 9 other entities, 10 interest and fine, 11 the total
-- to pay). The text is the XML of reports/relatorio.xsd, kept in ASCII
-- (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_gps.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="GPS - Guia da Previd&#234;ncia Social">
  <variaveis>
    <variavel nome="in_ano" tipo="inteiro"/>
    <variavel nome="in_mes" tipo="inteiro"/>
    <variavel nome="in_filial" tipo="inteiro"/>
    <variavel nome="in_folha" tipo="inteiro" valor="1"/>
    <variavel nome="in_codigo" tipo="inteiro" valor="115"/>
    <variavel nome="in_opcao150" tipo="inteiro" valor="-1"/>
    <variavel nome="in_vencimento" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="G"><sql>select * from FO_GPS_REL(:in_ano, :in_mes, :in_filial, :in_folha, :in_codigo, :in_opcao150)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="G" altura="106" copias="2">
        <retangulo x="0" y="0" largura="110" altura="22"/>
        <texto x="2" y="2" largura="106" altura="5" quebra="false" negrito="true" tamanho="8.5" alinhamento="centro">MINIST&#201;RIO DA PREVID&#202;NCIA SOCIAL - MPS</texto>
        <texto x="2" y="8" largura="106" altura="5" quebra="false" negrito="true" tamanho="8.5" alinhamento="centro">INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS</texto>
        <texto x="2" y="14" largura="106" altura="6" quebra="false" negrito="true" tamanho="11" alinhamento="centro">GUIA DA PREVID&#202;NCIA SOCIAL - GPS</texto>
        <retangulo x="0" y="22" largura="110" altura="30"/>
        <texto x="1" y="23" largura="108" altura="4" quebra="false" tamanho="6.5">1 - NOME OU RAZ&#195;O SOCIAL / FONE / ENDERE&#199;O</texto>
        <texto x="2" y="28" largura="106" altura="5" quebra="false" tamanho="9" negrito="true">[G.OUT_NOME]</texto>
        <texto x="2" y="33.5" largura="106" altura="4.5" quebra="false" tamanho="8">Fone: [G.OUT_FONE]</texto>
        <texto x="2" y="38" largura="106" altura="4.5" quebra="false" tamanho="8">[G.OUT_ENDERECO_NR] - [G.OUT_BAIRRO]</texto>
        <texto x="2" y="42.5" largura="106" altura="4.5" quebra="false" tamanho="8">CEP: [G.OUT_CEP] - [G.OUT_CIDADE_UF]</texto>
        <texto x="2" y="47" largura="106" altura="4.5" quebra="false" tamanho="8">[G.OUT_DEP]</texto>
        <retangulo x="0" y="52" largura="110" altura="12"/>
        <texto x="1" y="53" largura="108" altura="4" quebra="false" tamanho="6.5">2 - VENCIMENTO (Uso exclusivo do INSS)</texto>
        <texto x="2" y="58" largura="106" altura="5" quebra="false" tamanho="9" negrito="true" visivel="!vazio(in_vencimento)">Vencimento: [in_vencimento]</texto>
        <retangulo x="0" y="64" largura="110" altura="36"/>
        <texto x="2" y="66" largura="106" altura="32" tamanho="7.5" alinhamento="justificado">ATEN&#199;&#195;O: &#201; vedada a utiliza&#231;&#227;o de GPS para recolhimento de receita de valor inferior ao estipulado em resolu&#231;&#227;o publicada pelo INSS. A receita que resultar valor inferior dever&#225; ser adicionada a contribui&#231;&#227;o ou import&#226;ncia correspondente nos meses subsequentes, at&#233; que o total seja igual ou superior ao valor m&#237;nimo fixado.</texto>
        <retangulo x="110" y="0" largura="80" altura="10"/>
        <texto x="111" y="0.7" largura="50" altura="4" quebra="false" tamanho="6.5">3 - C&#211;DIGO DE PAGAMENTO</texto>
        <texto x="140" y="4.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[G.OUT_COD_PAGAMENTO]</texto>
        <retangulo x="110" y="10" largura="80" altura="10"/>
        <texto x="111" y="10.7" largura="50" altura="4" quebra="false" tamanho="6.5">4 - COMPET&#202;NCIA</texto>
        <texto x="140" y="14.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[G.OUT_COMPETENCIA]</texto>
        <retangulo x="110" y="20" largura="80" altura="10"/>
        <texto x="111" y="20.7" largura="50" altura="4" quebra="false" tamanho="6.5">5 - IDENTIFICADOR</texto>
        <texto x="140" y="24.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[G.OUT_IDENTIFICADOR]</texto>
        <retangulo x="110" y="30" largura="80" altura="10"/>
        <texto x="111" y="30.7" largura="50" altura="4" quebra="false" tamanho="6.5">6 - VALOR DO INSS</texto>
        <texto x="140" y="34.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[G.OUT_VALOR_INSS#,0.00]</texto>
        <retangulo x="110" y="40" largura="80" altura="10"/>
        <texto x="111" y="40.7" largura="50" altura="4" quebra="false" tamanho="6.5">7 -</texto>
        <retangulo x="110" y="50" largura="80" altura="10"/>
        <texto x="111" y="50.7" largura="50" altura="4" quebra="false" tamanho="6.5">8 -</texto>
        <retangulo x="110" y="60" largura="80" altura="10"/>
        <texto x="111" y="60.7" largura="50" altura="4" quebra="false" tamanho="6.5">9 - VALOR DE OUTRAS ENTIDADES</texto>
        <texto x="140" y="64.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[G.OUT_TERCEIRO#,0.00]</texto>
        <retangulo x="110" y="70" largura="80" altura="10"/>
        <texto x="111" y="70.7" largura="50" altura="4" quebra="false" tamanho="6.5">10 - ATM/MULTA E JUROS</texto>
        <texto x="140" y="74.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[G.OUT_JUROS#,0.00]</texto>
        <retangulo x="110" y="80" largura="80" altura="10"/>
        <texto x="111" y="80.7" largura="50" altura="4" quebra="false" tamanho="6.5">11 - TOTAL</texto>
        <texto x="140" y="84.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita" negrito="true">[G.OUT_RECOLHER#,0.00]</texto>
        <retangulo x="110" y="90" largura="80" altura="10"/>
        <texto x="111" y="90.7" largura="78" altura="4" quebra="false" tamanho="6.5">12 - AUTENTICA&#199;&#195;O BANC&#193;RIA</texto>
        <linha x="0" y="103" largura="190" espessura="0.2"/>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

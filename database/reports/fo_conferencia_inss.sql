-- The INSS conference ("fo_conferencia_inss.fr3"), on the parent "Modelo
-- Zorv.fr3": the establishment's name and CNPJ, the employees of
-- FO_SP_REL_CONF_INSS with their base, contribution salary, rate,
-- deduction, family allowance, maternity salary, employer share, third
-- parties, SAT+RAT and net, under "Departamento: " and "Categoria: " when
-- the screen separates by them, the "Totais:" of the columns and, when it
-- separates by neither, the summary of the stored slips down to
-- "LÍQUIDO A RECOLHER...:". The text is the XML of reports/relatorio.xsd,
-- kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_conferencia_inss.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Confer&#234;ncia de INSS">
  <variaveis>
    <variavel nome="in_ano" tipo="inteiro"/>
    <variavel nome="in_mes" tipo="inteiro"/>
    <variavel nome="in_filial" tipo="inteiro"/>
    <variavel nome="in_folha" tipo="inteiro" valor="1"/>
    <variavel nome="in_codigo" tipo="inteiro" valor="115"/>
    <variavel nome="in_opcao150" tipo="inteiro" valor="-1"/>
    <variavel nome="in_separa_cat" tipo="inteiro" valor="0"/>
    <variavel nome="in_separa_dep" tipo="inteiro" valor="0"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select NOME_FILIAL, CNPJ_CPF from FILIAIS where ID_FILIAL = :in_filial</sql></consulta>
    <consulta nome="C"><sql>select * from FO_SP_REL_CONF_INSS(:in_ano, :in_mes, :in_filial, :in_folha, :in_codigo, :in_separa_cat, :in_separa_dep)</sql></consulta>
    <consulta nome="R"><sql>select sum(OUT_EMPRESA) as EMPRESA, sum(OUT_DESCONTO) as DESCONTO, sum(OUT_SAT_RAT) as SAT_RAT,
  sum(OUT_VLR_AUT) as VLR_AUT, sum(OUT_VLR_TRA) as VLR_TRA, sum(OUT_RETIDO) as RETIDO, sum(OUT_SAL_FAM) as SAL_FAM,
  sum(OUT_REEMB_SM) as REEMB_SM, sum(OUT_VALOR_INSS) as VALOR_INSS, sum(OUT_TERCEIRO) as TERCEIRO,
  sum(OUT_JUROS) as JUROS, sum(OUT_RECOLHER) as RECOLHER
from FO_GPS_REL(:in_ano, :in_mes, :in_filial, :in_folha, :in_codigo, :in_opcao150)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="C" altura="4.2">
      <total nome="TOUT_BASE" expressao="C.OUT_BASE"/>
      <total nome="TOUT_SAL_CONTRIB" expressao="C.OUT_SAL_CONTRIB"/>
      <total nome="TOUT_DESCONTO" expressao="C.OUT_DESCONTO"/>
      <total nome="TOUT_SAL_FAMILIA" expressao="C.OUT_SAL_FAMILIA"/>
      <total nome="TOUT_SAL_MATERNIDADE" expressao="C.OUT_SAL_MATERNIDADE"/>
      <total nome="TOUT_EMPRESA" expressao="C.OUT_EMPRESA"/>
      <total nome="TOUT_TERCEIROS" expressao="C.OUT_TERCEIROS"/>
      <total nome="TOUT_SAT_RAT" expressao="C.OUT_SAT_RAT"/>
      <total nome="TOUT_LIQUIDO" expressao="C.OUT_LIQUIDO"/>
      <cabecalho altura="17" reimprime="true">
        <retangulo x="0" y="11" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0" y="0" largura="130" altura="5" quebra="false" tamanho="9.5" negrito="true">[FL.NOME_FILIAL]</texto>
        <texto x="130" y="0" largura="60" altura="5" quebra="false" tamanho="9" alinhamento="direita">CNPJ: [FL.CNPJ_CPF]</texto>
        <texto x="0.3" y="11.5" largura="44.4" altura="4" quebra="false" tamanho="6.5" negrito="true">Funcion&#225;rio</texto>
        <texto x="45.3" y="11.5" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Base</texto>
        <texto x="60.3" y="11.5" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Sal. contrib.</texto>
        <texto x="75.3" y="11.5" largura="8.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Al&#237;q.</texto>
        <texto x="84.3" y="11.5" largura="13.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Desconto</texto>
        <texto x="98.3" y="11.5" largura="12.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Sal. fam.</texto>
        <texto x="111.3" y="11.5" largura="13.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Sal. mat.</texto>
        <texto x="125.3" y="11.5" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Empresa</texto>
        <texto x="140.3" y="11.5" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">Terceiros</texto>
        <texto x="155.3" y="11.5" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">SAT+RAT</texto>
        <texto x="170.3" y="11.5" largura="19.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">L&#237;quido</texto>
      </cabecalho>
      <cabecalhoGrupo condicao="C.OUT_DEPARTAMENTO" altura="5" visivel="!vazio(C.OUT_DEPARTAMENTO)">
        <texto x="0" y="0.5" largura="190" altura="4.5" quebra="false" tamanho="8" negrito="true">Departamento: [C.OUT_DEPARTAMENTO]</texto>
      </cabecalhoGrupo>
      <cabecalhoGrupo condicao="C.OUT_DEPCAT" altura="5" visivel="!vazio(C.OUT_CATEGORIA)">
        <texto x="2" y="0.5" largura="188" altura="4.5" quebra="false" tamanho="8" negrito="true">Categoria: [C.OUT_CATEGORIA]</texto>
      </cabecalhoGrupo>
        <texto x="0.3" y="0" largura="44.4" altura="4" quebra="false" tamanho="6.5">[C.OUT_NOME]</texto>
        <texto x="45.3" y="0" largura="14.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_BASE#,0.00]</texto>
        <texto x="60.3" y="0" largura="14.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_SAL_CONTRIB#,0.00]</texto>
        <texto x="75.3" y="0" largura="8.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_ALIQUOTA#,0.00]</texto>
        <texto x="84.3" y="0" largura="13.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_DESCONTO#,0.00]</texto>
        <texto x="98.3" y="0" largura="12.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_SAL_FAMILIA#,0.00]</texto>
        <texto x="111.3" y="0" largura="13.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_SAL_MATERNIDADE#,0.00]</texto>
        <texto x="125.3" y="0" largura="14.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_EMPRESA#,0.00]</texto>
        <texto x="140.3" y="0" largura="14.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_TERCEIROS#,0.00]</texto>
        <texto x="155.3" y="0" largura="14.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_SAT_RAT#,0.00]</texto>
        <texto x="170.3" y="0" largura="19.4" altura="4" quebra="false" tamanho="6.5" alinhamento="direita">[C.OUT_LIQUIDO#,0.00]</texto>
      <rodape altura="6">
        <linha x="0" y="0.5" largura="190" espessura="0.3"/>
        <texto x="45.3" y="1.2" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_BASE#,0.00]</texto>
        <texto x="60.3" y="1.2" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_SAL_CONTRIB#,0.00]</texto>
        <texto x="84.3" y="1.2" largura="13.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_DESCONTO#,0.00]</texto>
        <texto x="98.3" y="1.2" largura="12.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_SAL_FAMILIA#,0.00]</texto>
        <texto x="111.3" y="1.2" largura="13.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_SAL_MATERNIDADE#,0.00]</texto>
        <texto x="125.3" y="1.2" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_EMPRESA#,0.00]</texto>
        <texto x="140.3" y="1.2" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_TERCEIROS#,0.00]</texto>
        <texto x="155.3" y="1.2" largura="14.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_SAT_RAT#,0.00]</texto>
        <texto x="170.3" y="1.2" largura="19.4" altura="4" quebra="false" tamanho="6.5" negrito="true" alinhamento="direita">[TOUT_LIQUIDO#,0.00]</texto>
        <texto x="0.3" y="1.2" largura="44" altura="4" quebra="false" tamanho="6.5" negrito="true">Totais:</texto>
      </rodape>
    </dados>
    <sumario altura="62" visivel="in_separa_cat != 1 &amp;&amp; in_separa_dep != 1">
        <texto x="90" y="6.0" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Empresa... (+) :</texto>
        <texto x="157" y="6.0" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.EMPRESA#,0.00]</texto>
        <texto x="90" y="10.5" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Desconto INSS... (+) :</texto>
        <texto x="157" y="10.5" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.DESCONTO#,0.00]</texto>
        <texto x="90" y="15.0" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">SAT+RAT... (+) :</texto>
        <texto x="157" y="15.0" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.SAT_RAT#,0.00]</texto>
        <texto x="90" y="19.5" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Aut&#244;nomos... (+) :</texto>
        <texto x="157" y="19.5" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.VLR_AUT#,0.00]</texto>
        <texto x="90" y="24.0" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Transportadores... (+) :</texto>
        <texto x="157" y="24.0" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.VLR_TRA#,0.00]</texto>
        <texto x="90" y="28.5" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Valor retido... (-) :</texto>
        <texto x="157" y="28.5" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.RETIDO#,0.00]</texto>
        <texto x="90" y="33.0" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Sal&#225;rio fam&#237;lia... (-) :</texto>
        <texto x="157" y="33.0" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.SAL_FAM#,0.00]</texto>
        <texto x="90" y="37.5" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Reembolso sal&#225;rio maternidade... (-) :</texto>
        <texto x="157" y="37.5" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.REEMB_SM#,0.00]</texto>
        <texto x="90" y="42.0" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita" negrito="true">Valor do INSS... (=) :</texto>
        <texto x="157" y="42.0" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita" negrito="true">[R.VALOR_INSS#,0.00]</texto>
        <texto x="90" y="46.5" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Terceiros... (+) :</texto>
        <texto x="157" y="46.5" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.TERCEIRO#,0.00]</texto>
        <texto x="90" y="51.0" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">Juros/Multas... (+) :</texto>
        <texto x="157" y="51.0" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita">[R.JUROS#,0.00]</texto>
        <texto x="90" y="55.5" largura="65" altura="4.5" quebra="false" tamanho="8" alinhamento="direita" negrito="true">L&#205;QUIDO A RECOLHER...:</texto>
        <texto x="157" y="55.5" largura="33" altura="4.5" quebra="false" tamanho="8" alinhamento="direita" negrito="true">[R.RECOLHER#,0.00]</texto>
    </sumario>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

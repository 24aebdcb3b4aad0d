-- The vacation due ("fo_vencimento_ferias.fr3"), on the parent "Modelo
-- Zorv.fr3": the establishment's name and CNPJ and the rows of the run
-- "pId_TEMP" of FO_TEMP_REL_VENCIMENTO_FERIAS grouped by department
-- ("Departamento: ") and employee: the acquisition period, the days due,
-- the kind ("VENCIDA - DOBRO" and "VENCIDA + 3 ANOS" in bold red), the
-- absences, the days taken and the days still to take, and the note that
-- the days due already discount the absences. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_vencimento_ferias.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Vencimento de f&#233;rias">
  <variaveis>
    <variavel nome="pId_TEMP" tipo="inteiro"/>
    <variavel nome="pId_FILIAL" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select NOME_FILIAL, CNPJ_CPF from FILIAIS where ID_FILIAL = :pId_FILIAL</sql></consulta>
    <consulta nome="V"><sql>select V.*, coalesce(V.QTDDIA, 0) - coalesce(V.DIAS_GOZADOS, 0) as A_GOZAR
from FO_TEMP_REL_VENCIMENTO_FERIAS V where V.ID_TEMP = :pId_TEMP order by V.DEPARTAMENTO, V.NOME, V.DATAINI</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="V" altura="4.2">
      <cabecalho altura="17" reimprime="true">
        <retangulo x="0" y="11" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0" y="0" largura="130" altura="5" quebra="false" tamanho="9.5" negrito="true">[FL.NOME_FILIAL]</texto>
        <texto x="130" y="0" largura="60" altura="5" quebra="false" tamanho="9" alinhamento="direita">CNPJ: [FL.CNPJ_CPF]</texto>
        <texto x="6.3" y="11.5" largura="48.4" altura="4" quebra="false" tamanho="7" negrito="true">Per&#237;odo aquisitivo</texto>
        <texto x="55.3" y="11.5" largura="20.4" altura="4" quebra="false" tamanho="7" negrito="true" alinhamento="direita">Dias direito</texto>
        <texto x="80.3" y="11.5" largura="44.4" altura="4" quebra="false" tamanho="7" negrito="true">Situa&#231;&#227;o</texto>
        <texto x="125.3" y="11.5" largura="19.4" altura="4" quebra="false" tamanho="7" negrito="true" alinhamento="direita">Faltas</texto>
        <texto x="145.3" y="11.5" largura="21.4" altura="4" quebra="false" tamanho="7" negrito="true" alinhamento="direita">Dias gozados</texto>
        <texto x="167.3" y="11.5" largura="22.4" altura="4" quebra="false" tamanho="7" negrito="true" alinhamento="direita">Dias a gozar</texto>
      </cabecalho>
      <cabecalhoGrupo condicao="V.DEPARTAMENTO" altura="6">
        <texto x="0" y="1" largura="190" altura="4.5" quebra="false" tamanho="8.5" negrito="true">Departamento: [V.DEPARTAMENTO]</texto>
      </cabecalhoGrupo>
      <cabecalhoGrupo condicao="V.DEPARTAMENTO + &#39;|&#39; + V.NOME" altura="5">
        <texto x="2" y="0.5" largura="188" altura="4.5" quebra="false" tamanho="8" negrito="true">[V.NOME]</texto>
      </cabecalhoGrupo>
        <texto x="6.3" y="0" largura="48.4" altura="4" quebra="false" tamanho="7">[V.DATAINI#dd/mm/yyyy] A [V.DATAFIM#dd/mm/yyyy]</texto>
        <texto x="55.3" y="0" largura="20.4" altura="4" quebra="false" tamanho="7" alinhamento="direita">[V.QTDDIA#,0.0]</texto>
        <texto x="80.3" y="0" largura="44.4" altura="4" quebra="false" tamanho="7" destaque="V.TIPO == &#39;VENCIDA - DOBRO&#39; || V.TIPO == &#39;VENCIDA + 3 ANOS&#39;" destaqueNegrito="true" destaqueCor="#C00000">[V.TIPO]</texto>
        <texto x="125.3" y="0" largura="19.4" altura="4" quebra="false" tamanho="7" alinhamento="direita">[V.QTDFALTA#0]</texto>
        <texto x="145.3" y="0" largura="21.4" altura="4" quebra="false" tamanho="7" alinhamento="direita">[V.DIAS_GOZADOS#0]</texto>
        <texto x="167.3" y="0" largura="22.4" altura="4" quebra="false" tamanho="7" alinhamento="direita">[V.A_GOZAR#,0.0]</texto>
    </dados>
    <sumario altura="8">
      <texto x="0" y="2" largura="190" altura="4.5" quebra="false" tamanho="7.5" italico="true">Obs: nos dias de direito j&#225; s&#227;o consideradas as faltas no pe&#237;odo</texto>
    </sumario>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

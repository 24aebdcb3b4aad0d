-- The DARF ("fi_darfs.fr3"), on the parent "Modelo Zorv.fr3": the row of
-- the host's dataset "Darfs" (FI_DARFS, pointed at the row of the run)
-- printed twice on the page, each copy with the headings of the form, field
-- 01 (name / telephone), fields 02 to 10 on the right, the observation, the
-- accountant and the box 11 of the bank's authentication. The text is the
-- XML of reports/relatorio.xsd, kept in ASCII (accents as character
-- references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fi_darfs.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="DARF - Documento de Arrecada&#231;&#227;o de Receitas Federais">
  <conjuntos>
    <host nome="Darfs"/>
  </conjuntos>
  <bandas>
    <dados conjunto="Darfs" altura="124" copias="2">
        <retangulo x="0" y="0" largura="110" altura="32"/>
        <texto x="2" y="2" largura="106" altura="5" quebra="false" negrito="true" tamanho="9" alinhamento="centro">M I N I S T &#201; R I O   D A   F A Z E N D A</texto>
        <texto x="2" y="8" largura="106" altura="5" quebra="false" negrito="true" tamanho="8" alinhamento="centro">S E C R E T A R I A   D A   R E C E I T A   F E D E R A L</texto>
        <texto x="2" y="14" largura="106" altura="5" quebra="false" tamanho="8" alinhamento="centro">Documentos de Arrecada&#231;&#227;o de Receitas Federais</texto>
        <texto x="2" y="21" largura="106" altura="9" quebra="false" negrito="true" tamanho="16" alinhamento="centro">D A R F</texto>
        <retangulo x="0" y="32" largura="110" altura="20"/>
        <texto x="1" y="33" largura="108" altura="4" quebra="false" tamanho="6.5">01 - Nome / Telefone</texto>
        <texto x="2" y="38" largura="106" altura="9" tamanho="9" negrito="true">[Darfs.EMPNOME]</texto>
        <texto x="2" y="47" largura="106" altura="4.5" quebra="false" tamanho="8.5">[Darfs.EMPFONE]</texto>
        <retangulo x="0" y="52" largura="110" altura="38"/>
        <texto x="1" y="53" largura="108" altura="4" quebra="false" tamanho="6.5">Observa&#231;&#227;o</texto>
        <texto x="2" y="58" largura="106" altura="14" tamanho="9">[Darfs.OBSERVACAO]</texto>
        <texto x="1" y="78" largura="108" altura="4" quebra="false" tamanho="6.5">Contabilista</texto>
        <texto x="2" y="83" largura="106" altura="5" quebra="false" tamanho="8.5" visivel="!vazio(Darfs.CTDNOME)">[Darfs.CTDNOME] - [Darfs.CTDCPF]</texto>
        <retangulo x="110" y="0" largura="80" altura="10"/>
        <texto x="111" y="0.7" largura="44" altura="4" quebra="false" tamanho="6.5">02 - Per&#237;odo de Apura&#231;&#227;o</texto>
        <texto x="140" y="4.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.PERIODO#dd/mm/yyyy]</texto>
        <retangulo x="110" y="10" largura="80" altura="10"/>
        <texto x="111" y="10.7" largura="44" altura="4" quebra="false" tamanho="6.5">03 - N&#250;mero do CPF ou CNPJ</texto>
        <texto x="140" y="14.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.CNPJ_CPF]</texto>
        <retangulo x="110" y="20" largura="80" altura="10"/>
        <texto x="111" y="20.7" largura="44" altura="4" quebra="false" tamanho="6.5">04 - C&#243;digo da Receita</texto>
        <texto x="140" y="24.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.CODIGORECEITA]</texto>
        <retangulo x="110" y="30" largura="80" altura="10"/>
        <texto x="111" y="30.7" largura="44" altura="4" quebra="false" tamanho="6.5">05 - N&#250;mero de Refer&#234;ncia</texto>
        <texto x="140" y="34.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.NUMEROREFERENCIA]</texto>
        <retangulo x="110" y="40" largura="80" altura="10"/>
        <texto x="111" y="40.7" largura="44" altura="4" quebra="false" tamanho="6.5">06 - Data de Vencimento</texto>
        <texto x="140" y="44.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.VENCIMENTO#dd/mm/yyyy]</texto>
        <retangulo x="110" y="50" largura="80" altura="10"/>
        <texto x="111" y="50.7" largura="44" altura="4" quebra="false" tamanho="6.5">07 - Valor do Principal</texto>
        <texto x="140" y="54.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.VLRPRINCIPAL#,0.00]</texto>
        <retangulo x="110" y="60" largura="80" altura="10"/>
        <texto x="111" y="60.7" largura="44" altura="4" quebra="false" tamanho="6.5">08 - Valor da Multa</texto>
        <texto x="140" y="64.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.VLRMULTA#,0.00]</texto>
        <retangulo x="110" y="70" largura="80" altura="10"/>
        <texto x="111" y="70.7" largura="44" altura="4" quebra="false" tamanho="6.5">09 - Vlr.Juros / Encargos</texto>
        <texto x="140" y="74.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita">[Darfs.VLRJURO#,0.00]</texto>
        <retangulo x="110" y="80" largura="80" altura="10"/>
        <texto x="111" y="80.7" largura="44" altura="4" quebra="false" tamanho="6.5">10 - Valor Total</texto>
        <texto x="140" y="84.5" largura="48" altura="5" quebra="false" tamanho="9.5" alinhamento="direita" negrito="true">[Darfs.VLRTOTAL#,0.00]</texto>
        <retangulo x="110" y="90" largura="80" altura="28"/>
        <texto x="111" y="91" largura="78" altura="4" quebra="false" tamanho="6.5">11 - Autentica&#231;&#227;o Banc&#225;ria (Somente 1&#170; e 2&#170;)</texto>
        <retangulo x="0" y="90" largura="110" altura="28"/>
        <texto x="1" y="91" largura="108" altura="4" quebra="false" tamanho="6.5">[Copia]&#170; Via</texto>
        <linha x="0" y="121.5" largura="190" espessura="0.2"/>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

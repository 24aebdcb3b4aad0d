-- The eSocial pending-data list ("fo_esocial_pendencia.fr3"), on the parent
-- "Modelo Zorv.fr3": one line per missing field with the company, the place
-- where the clerk fixes it and the message, from the dataset
-- "ESocial_Pendencia" the pending-data screen hands in. The text is the XML
-- of reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_esocial_pendencia.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Pend&#234;ncias do e-Social">
  <conjuntos>
    <host nome="ESocial_Pendencia"/>
  </conjuntos>
  <bandas>
    <dados conjunto="ESocial_Pendencia" altura="5">
      <cabecalho altura="6" reimprime="true">
        <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0.5" y="1" largura="55" altura="4" tamanho="8" negrito="true" quebra="false">Empresa</texto>
        <texto x="56" y="1" largura="59" altura="4" tamanho="8" negrito="true" quebra="false">Local</texto>
        <texto x="116" y="1" largura="73.5" altura="4" tamanho="8" negrito="true" quebra="false">Mensagem</texto>
      </cabecalho>
      <texto x="0.5" y="0" largura="55" altura="5" tamanho="8" quebra="false">[ESocial_Pendencia.EMPRESA]</texto>
      <texto x="56" y="0" largura="59" altura="5" tamanho="8" quebra="false">[ESocial_Pendencia.LOCAL]</texto>
      <texto x="116" y="0" largura="73.5" altura="5" tamanho="8" negrito="true" quebra="false">[ESocial_Pendencia.DESCRICAO]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2026-12-13', TIME '08:00:00', 0);

-- The parent template of the reports ("Modelo Zorv.fr3", MODELO = 1): A4
-- portrait, 10 mm margins, Arial; the variables of the category "Corvanta"
-- (Titulo1, Rodape, Titulo2, NrFolhaInicial); the title band with Titulo1
-- (bold, larger) above Titulo2, centred; the page header with the current
-- date and time at the top right above two full-width rules; the page
-- footer with a rule, Rodape at the left and "Folha n de N" at the right,
-- n counted from NrFolhaInicial. A template that names a parent in its
-- header takes the title, header and footer from this row. The text is the
-- XML of reports/relatorio.xsd, kept in ASCII (accents as character
-- references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'Modelo Zorv.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" descricao="Modelo Zorv: t&#237;tulo, cabe&#231;alho e rodap&#233; dos relat&#243;rios" tituloAntesCabecalho="false">
  <pagina formato="A4" orientacao="retrato" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Arial" tamanhoFonte="9"/>
  <variaveis>
    <variavel nome="Titulo1" tipo="texto" categoria="Corvanta"/>
    <variavel nome="Rodape" tipo="texto" categoria="Corvanta"/>
    <variavel nome="Titulo2" tipo="texto" categoria="Corvanta"/>
    <variavel nome="NrFolhaInicial" tipo="inteiro" categoria="Corvanta" valor="1"/>
  </variaveis>
  <bandas>
    <titulo altura="14">
      <texto x="0" y="0.5" largura="190" altura="7.5" tamanho="14" negrito="true" alinhamento="centro" quebra="false">[Titulo1]</texto>
      <texto x="0" y="8" largura="190" altura="5.5" tamanho="10" alinhamento="centro" quebra="false">[Titulo2]</texto>
    </titulo>
    <cabecalhoPagina altura="7.5">
      <texto x="110" y="0" largura="80" altura="4.5" tamanho="7" alinhamento="direita" quebra="false">[Data#dd/mm/yyyy] [Hora#hh:nn:ss]</texto>
      <linha x="0" y="5" largura="190" espessura="0.3"/>
      <linha x="0" y="6.2" largura="190" espessura="0.3"/>
    </cabecalhoPagina>
    <rodapePagina altura="6">
      <linha x="0" y="0.5" largura="190" espessura="0.3"/>
      <texto x="0" y="1" largura="130" altura="4.5" tamanho="7" quebra="false">[Rodape]</texto>
      <texto x="130" y="1" largura="60" altura="4.5" tamanho="7" alinhamento="direita" quebra="false">Folha [Pagina + NrFolhaInicial - 1] de [TotalPaginas]</texto>
    </rodapePagina>
  </bandas>
</relatorio>
', 1, DATE '2024-01-02', TIME '08:00:00', 0);

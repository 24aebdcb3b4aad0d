-- The financial record ("fo_ficha_finan.fr3"), on the parent "Modelo Zorv.fr3". One section per employee of the
-- batch (in_id_fo_calcular): the establishment and the employee, then a
-- cross table of the rubrics by month from FO_REL_FICHA_FINANCEIRA (an
-- empty cell prints 0,00; months that do not fit the width go on to the
-- next pages). Landscape unless the screen sets the page. The text is the
-- XML of reports/relatorio.xsd, kept in ASCII (accents as character
-- references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_ficha_finan.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Ficha financeira">
  <pagina formato="A4" orientacao="paisagem" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Arial" tamanhoFonte="8"/>
  <variaveis>
    <variavel nome="in_id_fo_calcular" tipo="inteiro"/>
    <variavel nome="in_mov_inicial" tipo="data"/>
    <variavel nome="in_mov_final" tipo="data"/>
    <variavel nome="in_procod" tipo="inteiro" valor="0"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNADM, FL.NOME_FILIAL, FL.CNPJ_CPF
from FO_CALCULAR C
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
where C.ID_FO_CALCULAR = :in_id_fo_calcular
order by F.FUNNOM, F.ID_FUNCIONARIO</sql></consulta>
    <consulta nome="E" mestre="F"><sql>select OUT_EVENTO, OUT_MOVIMENTO, OUT_VALOR
from FO_REL_FICHA_FINANCEIRA(:in_mov_inicial, :in_mov_final, :ID_FUNCIONARIO, :in_procod)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="13" novaPagina="true" indice="F.FUNNOM">
      <texto x="0" y="0" largura="190" altura="5" tamanho="9.5" negrito="true" quebra="false">[F.NOME_FILIAL] - CNPJ/CPF: [F.CNPJ_CPF]</texto>
      <texto x="0" y="6" largura="150" altura="5" tamanho="9" quebra="false">Funcion&#225;rio: [F.ID_FUNCIONARIO] - [F.FUNNOM]</texto>
      <texto x="150" y="6" largura="40" altura="5" tamanho="9" alinhamento="direita" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
      <tabelaCruzada conjunto="E" linha="E.OUT_EVENTO" coluna="E.OUT_MOVIMENTO" valor="E.OUT_VALOR" formatoColuna="mm/yyyy"
                     tituloCanto="Evento" larguraCabecalho="62" larguraColuna="21" alturaLinha="4.5" tamanho="7.5"/>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

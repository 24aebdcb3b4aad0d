-- The salary averages ("fo_medias_salariais.fr3"), on the parent "Modelo
-- Zorv.fr3". One section per employee of the batch (in_id_fo_calcular):
-- the establishment, the employee, a cross table of FO_SP_REL_MEDIA (rubrics
-- down, months across, 0,00 in empty cells) and the two averages: the
-- hours and the values of the period divided by its months (in_meses).
-- Landscape, where a year of months fits across (60 + 12 x 17 mm); the
-- screen turns it to portrait for "Retrato". The text is the
-- XML of reports/relatorio.xsd, kept in ASCII (accents as character
-- references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_medias_salariais.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="M&#233;dias salariais">
  <pagina formato="A4" orientacao="paisagem" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Arial" tamanhoFonte="8"/>
  <variaveis>
    <variavel nome="in_id_fo_calcular" tipo="inteiro"/>
    <variavel nome="in_mov_inicial" tipo="data"/>
    <variavel nome="in_mov_final" tipo="data"/>
    <variavel nome="in_tipo" tipo="inteiro" valor="0"/>
    <variavel nome="in_meses" tipo="inteiro" valor="1"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNADM, FL.NOME_FILIAL, FL.CNPJ_CPF
from FO_CALCULAR C
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
where C.ID_FO_CALCULAR = :in_id_fo_calcular</sql></consulta>
    <consulta nome="M" mestre="F"><sql>select OUT_EVENTO, OUT_MOVIMENTO, OUT_VALOR
from FO_SP_REL_MEDIA(:in_mov_inicial, :in_mov_final, :ID_FUNCIONARIO, :in_tipo)</sql></consulta>
    <consulta nome="T" mestre="F"><sql>select
  cast(coalesce(sum(iif(OUT_REFERENCIA = 0, OUT_VALOR, 0)), 0) / cast(:in_meses as numeric(15,4)) as numeric(15,2)) as HORAS,
  cast(coalesce(sum(iif(OUT_REFERENCIA = 1, OUT_VALOR, 0)), 0) / cast(:in_meses as numeric(15,4)) as numeric(15,2)) as VALORES
from FO_SP_REL_MEDIA(:in_mov_inicial, :in_mov_final, :ID_FUNCIONARIO, :in_tipo)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="13" novaPagina="true" indice="F.FUNNOM">
      <texto x="0" y="0" largura="190" altura="5" tamanho="9.5" negrito="true" quebra="false">[F.NOME_FILIAL] - CNPJ/CPF: [F.CNPJ_CPF]</texto>
      <texto x="0" y="6" largura="150" altura="5" tamanho="9" quebra="false">Funcion&#225;rio: [F.ID_FUNCIONARIO] - [F.FUNNOM]</texto>
      <texto x="150" y="6" largura="40" altura="5" tamanho="9" alinhamento="direita" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
      <tabelaCruzada conjunto="M" linha="M.OUT_EVENTO" coluna="M.OUT_MOVIMENTO" valor="M.OUT_VALOR" formatoColuna="mm/yyyy"
                     tituloCanto="Evento" larguraCabecalho="60" larguraColuna="17" alturaLinha="4.5" tamanho="7.5"/>
      <dados conjunto="T" altura="12">
        <texto x="0" y="2" largura="120" altura="5" tamanho="9" negrito="true" quebra="false">M&#233;dia de horas: [T.HORAS#0.00] Hrs</texto>
        <texto x="0" y="7" largura="120" altura="5" tamanho="9" negrito="true" quebra="false">M&#233;dia de valores: [T.VALORES#R$ 0.00]</texto>
      </dados>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

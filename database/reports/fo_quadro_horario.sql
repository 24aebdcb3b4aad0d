-- The working-hours board ("fo_quadro_horario.fr3"), on the parent "Modelo Zorv.fr3". The employees
-- active in the establishment in_id_empresa at in_data (a name of its own:
-- "Data" is the printing date of the page header), by name: registration,
-- name, work card and series, the shift's schedule and the job at in_data;
-- the establishment in the page header; the board's date (dt_assinatura)
-- and the observations (obs) at the end. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_quadro_horario.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Quadro de hor&#225;rio">
  <variaveis>
    <variavel nome="in_id_empresa" tipo="inteiro" valor="-1"/>
    <variavel nome="in_data" tipo="data"/>
    <variavel nome="dt_assinatura" tipo="texto"/>
    <variavel nome="obs" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select NOME_FILIAL, CNPJ_CPF from FILIAIS where ID_FILIAL = :in_id_empresa</sql></consulta>
    <consulta nome="Q"><sql>select F.FUNMAT, F.FUNNOM, F.FUNCTP, F.FUNSER, T.TURGER, FN.OUT_FUNCAO as FUNCAO
from FO_FUNCIONARIOS_ATIVOS(:in_id_empresa, :in_data, 0, 1) A
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = A.OUT_ID_FUNCIONARIO
left join FO_TURNOS T on T.TURCOD = F.FUNTUR
left join FO_SEL_FUNCAO(F.ID_FUNCIONARIO, cast(:in_data as date)) FN on 1 = 1
order by F.FUNNOM, F.ID_FUNCIONARIO</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="Q" altura="5">
      <cabecalho altura="12" reimprime="true">
        <texto x="0" y="0" largura="130" altura="5" tamanho="9.5" negrito="true" quebra="false">[FL.NOME_FILIAL]</texto>
        <texto x="130" y="0" largura="60" altura="5" tamanho="9.5" alinhamento="direita" quebra="false">CNPJ: [FL.CNPJ_CPF]</texto>
        <retangulo x="0" y="6.5" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0.5" y="7" largura="17" altura="4" tamanho="8" negrito="true" quebra="false">Registro</texto>
        <texto x="18" y="7" largura="55" altura="4" tamanho="8" negrito="true" quebra="false">Nome</texto>
        <texto x="74" y="7" largura="27" altura="4" tamanho="8" negrito="true" quebra="false">CTPS / S&#233;rie</texto>
        <texto x="102" y="7" largura="42" altura="4" tamanho="8" negrito="true" quebra="false">Fun&#231;&#227;o</texto>
        <texto x="145" y="7" largura="44.5" altura="4" tamanho="8" negrito="true" quebra="false">Hor&#225;rio</texto>
      </cabecalho>
      <texto x="0.5" y="0" largura="17" altura="5" tamanho="8" quebra="false">[Q.FUNMAT]</texto>
      <texto x="18" y="0" largura="55" altura="5" tamanho="8" quebra="false">[Q.FUNNOM]</texto>
      <texto x="74" y="0" largura="27" altura="5" tamanho="8" quebra="false">[Q.FUNCTP] / [Q.FUNSER]</texto>
      <texto x="102" y="0" largura="42" altura="5" tamanho="8" quebra="false">[Q.FUNCAO]</texto>
      <texto x="145" y="0" largura="44.5" altura="5" tamanho="8" quebra="false">[Q.TURGER]</texto>
    </dados>
    <sumario altura="30">
      <texto x="0" y="4" largura="190" altura="5" tamanho="8.5" negrito="true" quebra="false">Observa&#231;&#245;es</texto>
      <texto x="0" y="9" largura="190" altura="5" tamanho="8.5" estica="true">[obs]</texto>
      <texto x="0" y="22" largura="190" altura="5" tamanho="9" alinhamento="direita" quebra="false">[dt_assinatura]</texto>
    </sumario>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

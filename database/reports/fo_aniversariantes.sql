-- The birthday lists ("fo_aniversariantes.fr3"), on the parent "Modelo Zorv.fr3". The employees active in the
-- establishment id_filial at in_data whose birth date (tipo 0) or admission
-- date (tipo 1) falls in month mes of a year before ano, by that date; an
-- admission shows the years completed. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_aniversariantes.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Aniversariantes">
  <variaveis>
    <variavel nome="id_empresa" tipo="inteiro" valor="-1"/>
    <variavel nome="id_filial" tipo="inteiro" valor="-1"/>
    <variavel nome="tipo" tipo="inteiro" valor="0"/>
    <variavel nome="mes" tipo="inteiro"/>
    <variavel nome="ano" tipo="inteiro"/>
    <variavel nome="in_data" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select NOME_FILIAL, CNPJ_CPF from FILIAIS where ID_FILIAL = :id_filial</sql></consulta>
    <consulta nome="A"><sql>select FUNNOM, DATA_ANIV, cast(:ano as integer) - extract(year from DATA_ANIV) as ANOS
from (select F.FUNNOM, F.ID_FUNCIONARIO, iif(cast(:tipo as integer) = 1, F.FUNADM, F.FUNNCT) as DATA_ANIV
      from FO_FUNCIONARIOS_ATIVOS(:id_filial, :in_data, 0, 1) ATV
      join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = ATV.OUT_ID_FUNCIONARIO) X
where extract(month from DATA_ANIV) = :mes
  and extract(year from DATA_ANIV) &lt; :ano
order by DATA_ANIV, FUNNOM, ID_FUNCIONARIO</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="A" altura="5">
      <cabecalho altura="12" reimprime="true">
        <texto x="0" y="0" largura="130" altura="5" tamanho="9.5" negrito="true" quebra="false">[FL.NOME_FILIAL]</texto>
        <texto x="130" y="0" largura="60" altura="5" tamanho="9.5" alinhamento="direita" quebra="false">CNPJ: [FL.CNPJ_CPF]</texto>
        <retangulo x="0" y="6.5" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0.5" y="7" largura="110" altura="4" tamanho="8" negrito="true" quebra="false">Nome</texto>
        <texto x="111" y="7" largura="30" altura="4" tamanho="8" negrito="true" quebra="false">[tipo == 1 ? ''Admiss&#227;o'' : ''Nascimento'']</texto>
        <texto x="142" y="7" largura="47.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false" visivel="tipo == 1">Anos</texto>
      </cabecalho>
      <texto x="0.5" y="0" largura="110" altura="5" tamanho="8.5" quebra="false">[A.FUNNOM]</texto>
      <texto x="111" y="0" largura="30" altura="5" tamanho="8.5" quebra="false">[A.DATA_ANIV#dd/mm/yyyy]</texto>
      <texto x="142" y="0" largura="47.5" altura="5" tamanho="8.5" alinhamento="direita" quebra="false" visivel="tipo == 1">[A.ANOS]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

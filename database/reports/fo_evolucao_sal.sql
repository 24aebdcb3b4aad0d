-- The salary evolution ("fo_evolucao_sal.fr3"), on the parent "Modelo Zorv.fr3". Per employee of the batch
-- (id_fo_calcular), by name: the establishment, the name, the admission and
-- the pay form; then every salary row by date with its reason, the change
-- against the previous row and against the first one in percent (both 0 on
-- the first row). The text is the XML of reports/relatorio.xsd, kept in
-- ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_evolucao_sal.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Evolu&#231;&#227;o salarial">
  <variaveis>
    <variavel nome="id_fo_calcular" tipo="inteiro"/>
    <variavel nome="id_empresa" tipo="inteiro" valor="-1"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNADM,
  iif(F.FUNPAG = ''1'', ''Mensalista'', ''Horista'') as FORMA, FL.NOME_FILIAL, FL.CNPJ_CPF
from (select distinct ID_FUNCIONARIO from FO_CALCULAR where ID_FO_CALCULAR = :id_fo_calcular) C
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
where exists (select 1 from FO_F_SALARIO S where S.ID_FUNCIONARIO = F.ID_FUNCIONARIO)
order by F.FUNNOM, F.ID_FUNCIONARIO</sql></consulta>
    <consulta nome="S" mestre="F"><sql>select DATA, SALARIO, MOTIVO_ALT,
  cast(iif(coalesce(ANTERIOR, 0) = 0, 0, (SALARIO - ANTERIOR) * 100 / ANTERIOR) as numeric(15,2)) as PERC_ANTERIOR,
  cast(iif(coalesce(PRIMEIRO, 0) = 0, 0, (SALARIO - PRIMEIRO) * 100 / PRIMEIRO) as numeric(15,2)) as PERC_PRIMEIRO
from (select S.DATA, S.SALARIO, S.MOTIVO_ALT, S.ID_F_SALARIO,
        lag(S.SALARIO) over (order by S.DATA, S.ID_F_SALARIO) as ANTERIOR,
        first_value(S.SALARIO) over (order by S.DATA, S.ID_F_SALARIO) as PRIMEIRO
      from FO_F_SALARIO S where S.ID_FUNCIONARIO = :ID_FUNCIONARIO) H
order by DATA, ID_F_SALARIO</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="19" indice="F.FUNNOM">
      <texto x="0" y="1" largura="190" altura="5" tamanho="9.5" negrito="true" quebra="false">[F.NOME_FILIAL] - [F.CNPJ_CPF]</texto>
      <texto x="0" y="6.5" largura="120" altura="5" tamanho="9" quebra="false">Funcion&#225;rio: [F.FUNNOM]</texto>
      <texto x="120" y="6.5" largura="40" altura="5" tamanho="9" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
      <texto x="160" y="6.5" largura="30" altura="5" tamanho="9" alinhamento="direita" quebra="false">[F.FORMA]</texto>
      <retangulo x="0" y="13" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="0.5" y="13.5" largura="24" altura="4" tamanho="8" negrito="true" quebra="false">Data</texto>
      <texto x="25" y="13.5" largura="30" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Sal&#225;rio</texto>
      <texto x="60" y="13.5" largura="70" altura="4" tamanho="8" negrito="true" quebra="false">Motivo</texto>
      <texto x="130" y="13.5" largura="29" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">% Anterior</texto>
      <texto x="160" y="13.5" largura="29.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">% Inicial</texto>
      <dados conjunto="S" altura="4.5">
        <texto x="0.5" y="0" largura="24" altura="4.5" tamanho="8" quebra="false">[S.DATA#dd/mm/yyyy]</texto>
        <texto x="25" y="0" largura="30" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[S.SALARIO#,0.00]</texto>
        <texto x="60" y="0" largura="70" altura="4.5" tamanho="8" quebra="false">[S.MOTIVO_ALT]</texto>
        <texto x="130" y="0" largura="29" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[S.PERC_ANTERIOR#,0.00]</texto>
        <texto x="160" y="0" largura="29.5" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[S.PERC_PRIMEIRO#,0.00]</texto>
        <rodape altura="3"/>
      </dados>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

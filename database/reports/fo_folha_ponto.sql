-- The blank time sheets ("fo_folha_ponto.fr3"), on the parent "Modelo Zorv.fr3". Per employee of the batch
-- (id_fo_calcular), by name, one line per day from dt_inicio to dt_fim
-- (a date series of the query), a new page when the month changes; each
-- page is titled from its first date to that date plus the days of its
-- month less one; the employee's card, shift, department and function at
-- dt_inicio; the signature line. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_folha_ponto.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" descricao="Folha de ponto">
  <pagina formato="A4" orientacao="retrato" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Arial" tamanhoFonte="9"/>
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="Rodape" tipo="texto"/>
    <variavel nome="id_fo_calcular" tipo="inteiro"/>
    <variavel nome="dt_inicio" tipo="data"/>
    <variavel nome="dt_fim" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNCTP, F.FUNSER, T.TURGER,
  D.OUT_DEPARTAMENTO as DEPARTAMENTO, FN.OUT_FUNCAO as FUNCAO,
  FL.NOME_FILIAL, FL.CNPJ_CPF, FL.ENDERECO, FL.NUMERO, FL.BAIRRO, M.NOME as MUNICIPIO, FL.UF
from (select distinct ID_FUNCIONARIO from FO_CALCULAR where ID_FO_CALCULAR = :id_fo_calcular) C
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FL.COD_MUNICIPIO
left join FO_TURNOS T on T.TURCOD = F.FUNTUR
left join FO_SEL_DEPARTAMENTO(F.ID_FUNCIONARIO, cast(:dt_inicio as date)) D on 1 = 1
left join FO_SEL_FUNCAO(F.ID_FUNCIONARIO, cast(:dt_inicio as date)) FN on 1 = 1
order by F.FUNNOM, F.ID_FUNCIONARIO</sql></consulta>
    <consulta nome="D" mestre="F"><sql>with recursive DIAS(DIA) as (
  select cast(:dt_inicio as date) from RDB$DATABASE
  union all
  select DIA + 1 from DIAS where DIA &lt; cast(:dt_fim as date))
select DIA,
  decode(extract(weekday from DIA), 0, ''Domingo'', 1, ''Segunda'', 2, ''Ter&#231;a'', 3, ''Quarta'', 4, ''Quinta'',
         5, ''Sexta'', ''S&#225;bado'') as SEMANA,
  extract(year from DIA) * 100 + extract(month from DIA) as MES,
  PRIMEIRO, dateadd(extract(day from ULTIMO_MES) - 1 day to PRIMEIRO) as FIM_TITULO
from (select DIA,
        maxvalue(cast(:dt_inicio as date), dateadd(1 - extract(day from DIA) day to DIA)) as PRIMEIRO,
        dateadd(-1 day to dateadd(1 month to dateadd(1 - extract(day from DIA) day to DIA))) as ULTIMO_MES
      from DIAS) X
order by DIA</sql></consulta>
  </conjuntos>
  <bandas>
    <rodapePagina altura="6">
      <linha x="0" y="0.5" largura="190" espessura="0.3"/>
      <texto x="0" y="1" largura="130" altura="4.5" tamanho="7" quebra="false">[Rodape]</texto>
      <texto x="130" y="1" largura="60" altura="4.5" tamanho="7" alinhamento="direita" quebra="false">Folha [Pagina] de [TotalPaginas]</texto>
    </rodapePagina>
    <dados conjunto="F" altura="0" novaPagina="true" indice="F.FUNNOM">
      <dados conjunto="D" altura="6.5">
        <cabecalhoGrupo condicao="D.MES" altura="40" novaPagina="true" reimprime="true">
          <texto x="0" y="0" largura="190" altura="7" tamanho="13" negrito="true" alinhamento="centro" quebra="false">Folha de Ponto - [D.PRIMEIRO#dd/mm/yyyy] a [D.FIM_TITULO#dd/mm/yyyy]</texto>
          <texto x="0" y="8" largura="190" altura="4.5" tamanho="8.5" negrito="true" quebra="false">[F.NOME_FILIAL] - CNPJ/CPF: [F.CNPJ_CPF]</texto>
          <texto x="0" y="12.5" largura="190" altura="4.5" tamanho="8" quebra="false">[F.ENDERECO], [F.NUMERO] - [F.BAIRRO] - [F.MUNICIPIO]/[F.UF]</texto>
          <texto x="0" y="18" largura="120" altura="4.5" tamanho="8.5" negrito="true" quebra="false">Funcion&#225;rio: [F.FUNNOM]</texto>
          <texto x="120" y="18" largura="70" altura="4.5" tamanho="8.5" quebra="false">CTPS: [F.FUNCTP] / [F.FUNSER]</texto>
          <texto x="0" y="22.5" largura="95" altura="4.5" tamanho="8.5" quebra="false">Departamento: [F.DEPARTAMENTO]</texto>
          <texto x="95" y="22.5" largura="95" altura="4.5" tamanho="8.5" quebra="false">Fun&#231;&#227;o: [F.FUNCAO]</texto>
          <texto x="0" y="27" largura="190" altura="4.5" tamanho="8.5" quebra="false">Hor&#225;rio: [F.TURGER]</texto>
          <retangulo x="0" y="33" largura="190" altura="6" fundo="#E6E6E6"/>
          <texto x="1" y="34" largura="34" altura="4.5" tamanho="8" negrito="true" quebra="false">Data</texto>
          <texto x="36" y="34" largura="24" altura="4.5" tamanho="8" negrito="true" alinhamento="centro" quebra="false">Entrada</texto>
          <texto x="61" y="34" largura="24" altura="4.5" tamanho="8" negrito="true" alinhamento="centro" quebra="false">Sa&#237;da</texto>
          <texto x="86" y="34" largura="24" altura="4.5" tamanho="8" negrito="true" alinhamento="centro" quebra="false">Entrada</texto>
          <texto x="111" y="34" largura="24" altura="4.5" tamanho="8" negrito="true" alinhamento="centro" quebra="false">Sa&#237;da</texto>
          <texto x="136" y="34" largura="20" altura="4.5" tamanho="8" negrito="true" alinhamento="centro" quebra="false">Visto</texto>
          <texto x="157" y="34" largura="33" altura="4.5" tamanho="8" negrito="true" quebra="false">Observa&#231;&#245;es</texto>
          <rodape altura="24">
            <linha x="60" y="16" largura="90" espessura="0.3"/>
            <texto x="60" y="17" largura="90" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
            <texto x="60" y="21" largura="90" altura="3" tamanho="7" alinhamento="centro" quebra="false">Assinatura Funcion&#225;rio</texto>
          </rodape>
        </cabecalhoGrupo>
        <retangulo x="0" y="0" largura="190" altura="6.5"/>
        <texto x="1" y="1" largura="34" altura="4.5" tamanho="8" quebra="false">[D.DIA#dd/mm/yyyy] [D.SEMANA]</texto>
        <linha x="35.5" y="0" largura="0" altura="6.5" espessura="0.2"/>
        <linha x="60.5" y="0" largura="0" altura="6.5" espessura="0.2"/>
        <linha x="85.5" y="0" largura="0" altura="6.5" espessura="0.2"/>
        <linha x="110.5" y="0" largura="0" altura="6.5" espessura="0.2"/>
        <linha x="135.5" y="0" largura="0" altura="6.5" espessura="0.2"/>
        <linha x="156.5" y="0" largura="0" altura="6.5" espessura="0.2"/>
      </dados>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The plain lists of the monthly movements, on the parent "Modelo Zorv.fr3"
-- (which prints Titulo1 and Titulo2):
--   "fo_faltas.fr3": the absences between pDataIni and pDataFim by employee
--     and day, only pFuncionario's when it is not -1;
--   "fo_correcao_salario.fr3": the rows the salary correction changed, handed
--     in by the screen as the dataset "Salarios" (ID_FUNCIONARIO, FUNNOM,
--     OUT_SALARIO, VLRCALCULADO);
--   "fo_folha_ponto_batidas.fr3": one employee's time card (id_funcionario)
--     from dt_inicio to dt_fim, a line per day of the sheet with its kind
--     and six times.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_faltas.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Movimento de faltas">
  <variaveis>
    <variavel nome="pDataIni" tipo="data"/>
    <variavel nome="pDataFim" tipo="data"/>
    <variavel nome="pFuncionario" tipo="inteiro" valor="-1"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select mf.ID_FUNCIONARIO, ff.FUNNOM, mf.DATA
from FO_MOVIMENTO_FALTAS mf
join FO_FUNCIONARIOS ff on ff.ID_FUNCIONARIO = mf.ID_FUNCIONARIO
where mf.DATA between :pDataIni and :pDataFim
  and (cast(:pFuncionario as integer) = -1 or mf.ID_FUNCIONARIO = :pFuncionario)
order by ff.FUNNOM, mf.ID_FUNCIONARIO, mf.DATA</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="5">
      <total nome="Faltas" funcao="conta" expressao="F.DATA" zera="grupo"/>
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="20" altura="5" negrito="true" quebra="false">C&#243;digo</texto>
        <texto x="22" y="0" largura="120" altura="5" negrito="true" quebra="false">Funcion&#225;rio</texto>
        <texto x="150" y="0" largura="40" altura="5" negrito="true" quebra="false">Dia</texto>
        <linha x="0" y="5.5" largura="190" espessura="0.2"/>
      </cabecalho>
      <cabecalhoGrupo condicao="F.ID_FUNCIONARIO" altura="6">
        <texto x="0" y="0.5" largura="20" altura="5" negrito="true" quebra="false">[F.ID_FUNCIONARIO]</texto>
        <texto x="22" y="0.5" largura="120" altura="5" negrito="true" quebra="false">[F.FUNNOM]</texto>
        <rodape altura="6">
          <texto x="110" y="0" largura="80" altura="5" alinhamento="direita" quebra="false">Total de faltas: [Faltas]</texto>
        </rodape>
      </cabecalhoGrupo>
      <texto x="150" y="0" largura="40" altura="5" quebra="false">[F.DATA#dd/mm/yyyy]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_correcao_salario.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Corre&#231;&#227;o de sal&#225;rios">
  <conjuntos>
    <host nome="Salarios"/>
  </conjuntos>
  <bandas>
    <dados conjunto="Salarios" altura="5">
      <total nome="TotalAtual" expressao="Salarios.OUT_SALARIO"/>
      <total nome="TotalNovo" expressao="Salarios.VLRCALCULADO"/>
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="20" altura="5" negrito="true" quebra="false">C&#243;digo</texto>
        <texto x="22" y="0" largura="100" altura="5" negrito="true" quebra="false">Nome</texto>
        <texto x="125" y="0" largura="30" altura="5" negrito="true" alinhamento="direita" quebra="false">Sal&#225;rio atual</texto>
        <texto x="160" y="0" largura="30" altura="5" negrito="true" alinhamento="direita" quebra="false">Novo sal&#225;rio</texto>
        <linha x="0" y="5.5" largura="190" espessura="0.2"/>
      </cabecalho>
      <texto x="0" y="0" largura="20" altura="5" quebra="false">[Salarios.ID_FUNCIONARIO]</texto>
      <texto x="22" y="0" largura="100" altura="5" quebra="false">[Salarios.FUNNOM]</texto>
      <texto x="125" y="0" largura="30" altura="5" alinhamento="direita" quebra="false">[Salarios.OUT_SALARIO#,0.00]</texto>
      <texto x="160" y="0" largura="30" altura="5" alinhamento="direita" quebra="false">[Salarios.VLRCALCULADO#,0.00]</texto>
      <rodape altura="7">
        <linha x="0" y="0.5" largura="190" espessura="0.2"/>
        <texto x="22" y="1.5" largura="100" altura="5" negrito="true" quebra="false">Total</texto>
        <texto x="125" y="1.5" largura="30" altura="5" negrito="true" alinhamento="direita" quebra="false">[TotalAtual#,0.00]</texto>
        <texto x="160" y="1.5" largura="30" altura="5" negrito="true" alinhamento="direita" quebra="false">[TotalNovo#,0.00]</texto>
      </rodape>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_folha_ponto_batidas.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Cart&#227;o ponto">
  <variaveis>
    <variavel nome="id_funcionario" tipo="inteiro"/>
    <variavel nome="dt_inicio" tipo="data"/>
    <variavel nome="dt_fim" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select ID_FUNCIONARIO, FUNNOM, FUNCRT from FO_FUNCIONARIOS
where ID_FUNCIONARIO = :id_funcionario</sql></consulta>
    <consulta nome="D"><sql>select BHODIA,
  case extract(weekday from BHODIA) when 0 then ''Dom'' when 1 then ''Seg'' when 2 then ''Ter''
    when 3 then ''Qua'' when 4 then ''Qui'' when 5 then ''Sex'' else ''Sab'' end as DIA_SEMANA,
  case BHOESP when ''1'' then ''Falta injustificada'' when ''2'' then ''Falta justificada''
    when ''3'' then ''Descanso ou folga (DSR)'' when ''4'' then ''Feriado'' when ''5'' then ''F&#233;rias''
    when ''6'' then ''Afastado pelo INSS'' when ''7'' then ''D&#233;bito no banco de horas''
    else ''Jornada normal'' end as ESPECIE,
  substring(cast(BHOENT1 as varchar(13)) from 1 for 5) as ENT1,
  substring(cast(BHOSAI1 as varchar(13)) from 1 for 5) as SAI1,
  substring(cast(BHOENT2 as varchar(13)) from 1 for 5) as ENT2,
  substring(cast(BHOSAI2 as varchar(13)) from 1 for 5) as SAI2,
  substring(cast(BHOENT3 as varchar(13)) from 1 for 5) as ENT3,
  substring(cast(BHOSAI3 as varchar(13)) from 1 for 5) as SAI3
from FO_FUNCIONARIOS_BP
where ID_FUNCIONARIO = :id_funcionario and BHODIA between :dt_inicio and :dt_fim
order by BHODIA</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="8">
      <texto x="0" y="1" largura="130" altura="5" negrito="true" quebra="false">[F.ID_FUNCIONARIO] - [F.FUNNOM]</texto>
      <texto x="130" y="1" largura="60" altura="5" alinhamento="direita" quebra="false">Cart&#227;o: [F.FUNCRT]</texto>
      <dados conjunto="D" altura="5">
        <cabecalho altura="6" reimprime="true">
          <texto x="0" y="0" largura="20" altura="5" negrito="true" quebra="false">Data</texto>
          <texto x="21" y="0" largura="9" altura="5" negrito="true" quebra="false">Dia</texto>
          <texto x="31" y="0" largura="14" altura="5" negrito="true" quebra="false">Entrada</texto>
          <texto x="46" y="0" largura="14" altura="5" negrito="true" quebra="false">Sa&#237;da</texto>
          <texto x="61" y="0" largura="14" altura="5" negrito="true" quebra="false">Entrada</texto>
          <texto x="76" y="0" largura="14" altura="5" negrito="true" quebra="false">Sa&#237;da</texto>
          <texto x="91" y="0" largura="14" altura="5" negrito="true" quebra="false">Entrada</texto>
          <texto x="106" y="0" largura="14" altura="5" negrito="true" quebra="false">Sa&#237;da</texto>
          <texto x="122" y="0" largura="68" altura="5" negrito="true" quebra="false">Lan&#231;ado como</texto>
          <linha x="0" y="5.5" largura="190" espessura="0.2"/>
        </cabecalho>
        <texto x="0" y="0" largura="20" altura="5" quebra="false">[D.BHODIA#dd/mm/yyyy]</texto>
        <texto x="21" y="0" largura="9" altura="5" quebra="false">[D.DIA_SEMANA]</texto>
        <texto x="31" y="0" largura="14" altura="5" quebra="false">[D.ENT1]</texto>
        <texto x="46" y="0" largura="14" altura="5" quebra="false">[D.SAI1]</texto>
        <texto x="61" y="0" largura="14" altura="5" quebra="false">[D.ENT2]</texto>
        <texto x="76" y="0" largura="14" altura="5" quebra="false">[D.SAI2]</texto>
        <texto x="91" y="0" largura="14" altura="5" quebra="false">[D.ENT3]</texto>
        <texto x="106" y="0" largura="14" altura="5" quebra="false">[D.SAI3]</texto>
        <texto x="122" y="0" largura="68" altura="5" quebra="false">[D.ESPECIE]</texto>
        <rodape altura="20">
          <linha x="100" y="15" largura="90" espessura="0.2"/>
          <texto x="100" y="15.5" largura="90" altura="4" alinhamento="centro" quebra="false">Assinatura do funcion&#225;rio</texto>
        </rodape>
      </dados>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

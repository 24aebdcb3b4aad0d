-- The conference sheet of the eSocial initial load ("fo_ficha_conferencia.fr3"):
-- one page per employee of the establishment in_filial in service today
-- (FO_FUNCIONARIOS_ATIVOS), with the registration data the load sends for
-- the clerk to check: identification, documents, address, the contract
-- with its eSocial codes and descriptions, today's salary, function with
-- CBO, department and schedule grade, union, and the dependants. The
-- screen passes in_filial and Titulo1. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_ficha_conferencia.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Ficha de confer&#234;ncia dos funcion&#225;rios">
  <pagina formato="A4" orientacao="retrato" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Arial" tamanhoFonte="9"/>
  <variaveis>
    <variavel nome="in_filial" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNMAT, F.FUNNOM, F.FUNCPF, F.FUNPIS, F.FUNNCT, F.FUNMAE, F.FUNPAI, F.FUNCAT, F.FUNADM,
  case F.FUNSEX when ''M'' then ''Masculino'' when ''F'' then ''Feminino'' else '''' end as SEXO,
  (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNCOR, 12)) as RACA_COR,
  (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNCIV, 14)) as ESTADO_CIVIL,
  (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNESC, 13)) as ESCOLARIDADE,
  (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNNAC, 10)) as NACIONALIDADE,
  (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNDEF, 11)) as DEFICIENCIA,
  trim(coalesce(MN.NOME, F.FUNCNC, '''') || coalesce('' / '' || coalesce(MN.UF, F.FUNENC), '''')) as NATURALIDADE,
  F.DTNASC_COD_PAIS,
  trim(coalesce(F.FUNCTP, '''') || '' '' || coalesce(F.FUNSER, '''') || '' '' || coalesce(F.FUNUFC, '''')) as CTPS,
  trim(coalesce(F.FUNRGE, '''') || '' '' || coalesce(F.RG_OEM2, '''') || '' '' || coalesce(F.FUNOEM, '''')) as RG,
  F.RG_DT_EXP,
  trim(coalesce(F.FUNCMO, '''') || '' '' || coalesce(F.FUNCCM, '''') || '' '' || coalesce(F.CNH_UF, '''')) as CNH,
  F.FUNVCM,
  trim(coalesce(F.FUNTIT, '''') || '' '' || coalesce(F.FUNZON, '''') || '' '' || coalesce(F.FUNSEC, '''')) as TITULO,
  coalesce((select first 1 T.TIPO || '' - '' || T.DESCRICAO from ENDERECO_TIPO T where T.TIPO = F.FUNEND_TIPO), F.FUNEND_TIPO) as TIPO_LOGRADOURO,
  F.FUNEND, F.FUNEND_NUM, F.FUNEND_COMP, F.FUNBAI, F.FUNCEP, F.FUNFON, F.EMAIL,
  trim(coalesce(MR.NOME, F.FUNCID, '''') || coalesce('' / '' || coalesce(MR.UF, F.FUNEST), '''')) as MUNICIPIO,
  case F.TPADMISSAO when 1 then ''1 - Admiss&#227;o'' when 2 then ''2 - Transfer&#234;ncia de empresa do mesmo grupo'' when 3 then ''3 - Transfer&#234;ncia de empresa consorciada'' when 4 then ''4 - Transfer&#234;ncia por motivo de sucess&#227;o'' when 5 then ''5 - Transfer&#234;ncia de empregado dom&#233;stico'' else '''' end as TIPO_ADMISSAO,
  case F.INDADMISSAO when 1 then ''1 - Normal'' when 2 then ''2 - Decorrente de a&#231;&#227;o fiscal'' when 3 then ''3 - Decorrente decis&#227;o judicial'' else '''' end as INDICATIVO_ADMISSAO,
  case F.TPREGJOR when 1 then ''1 - Submetidos a hor&#225;rio de trabalho Cap.II'' when 2 then ''2 - Atividade externa inciso I do Art.62'' when 3 then ''3 - Fun&#231;&#245;es especificadas inciso II do Art.62'' when 4 then ''4 - Teletrabalho inciso III do Art.62'' else '''' end as REGIME_JORNADA,
  case F.TPCONTR when 1 then ''1 - Indeterminado'' when 2 then ''2 - Determinado'' else '''' end as TIPO_CONTRATO,
  F.DTTERM,
  case F.TMPPARC when 0 then ''0 - N&#227;o &#233; contrato em tempo parcial'' when 1 then ''1 - Limitado a 25 horas semanais'' when 2 then ''2 - Limitado a 30 horas semanais'' when 3 then ''3 - Limitado a 26 horas semanais'' else '''' end as TEMPO_PARCIAL,
  case F.FUNPAG when ''1'' then ''1 - Mensalista'' when ''5'' then ''5 - Horista'' else '''' end as PAGAMENTO,
  (select OUT_SALARIO from FO_SALARIO(extract(year from current_date), extract(month from current_date), F.ID_FUNCIONARIO)) as SALARIO,
  (select nullif(OUT_FUNCAO, ''0'') || coalesce('' / CBO '' || OUT_CARCBO, '''') from FO_SEL_FUNCAO(F.ID_FUNCIONARIO, current_date)) as FUNCAO,
  (select nullif(OUT_DEPARTAMENTO, ''0'') from FO_SEL_DEPARTAMENTO(F.ID_FUNCIONARIO, current_date)) as DEPARTAMENTO,
  (select nullif(OUT_HORARIO_GRADE, ''0'') from FO_SEL_HORARIO_GRADE(F.ID_FUNCIONARIO, current_date)) as GRADE,
  S.SINNOM, E.NOME as EMPRESA, FI.NOME_FILIAL, FI.CNPJ_CPF
from FO_FUNCIONARIOS_ATIVOS(:in_filial, current_date, 0, 1) A
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = A.OUT_ID_FUNCIONARIO
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = F.ID_EMPRESA
left join MUNICIPIOS MR on MR.CMUCOD = F.FUNCMUCOD
left join MUNICIPIOS MN on MN.CMUCOD = F.FUNNASC_CMUCOD
left join FO_SINDICATOS S on S.SINCOD = F.FUNSIN
order by F.FUNNOM, F.ID_FUNCIONARIO</sql></consulta>
    <consulta nome="DP" mestre="F"><sql>select FDPNOM, FDPNCT, FDPCPF,
  case FDPPAR when 1 then ''C&#244;njuge'' when 2 then ''Companheiro(a)'' when 3 then ''Filho(a)'' when 6 then ''Irm&#227;o(&#227;)'' when 9 then ''Pais/Av&#243;s'' when 10 then ''Menor'' when 11 then ''Incapaz'' when 12 then ''Ex-c&#244;njuge'' when 99 then ''Outros'' else '''' end as PARENTESCO
from FO_FUNCIONARIOS_DEP where ID_FUNCIONARIO = :ID_FUNCIONARIO order by FDPNCT, FDPNUM</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0" novaPagina="true" indice="F.FUNNOM">
      <filha altura="169">
        <texto x="0" y="0" largura="190" altura="6" negrito="true" tamanho="10" quebra="false">[F.EMPRESA] - [F.NOME_FILIAL] - CNPJ/CPF [F.CNPJ_CPF]</texto>
        <linha x="0" y="6.5" largura="190"/>
        <texto x="0" y="8" largura="190" altura="5" negrito="true" fundo="#E6E6E6" borda="todas" quebra="false"> IDENTIFICA&#199;&#195;O</texto>
        <texto x="0" y="14" largura="120" altura="9" borda="todas" tamanho="6.5" quebra="false">Nome</texto>
        <texto x="1" y="17.6" largura="118" altura="5" quebra="false">[F.FUNNOM]</texto>
        <texto x="120" y="14" largura="35" altura="9" borda="todas" tamanho="6.5" quebra="false">Matr&#237;cula</texto>
        <texto x="121" y="17.6" largura="33" altura="5" quebra="false">[F.FUNMAT]</texto>
        <texto x="155" y="14" largura="35" altura="9" borda="todas" tamanho="6.5" quebra="false">C&#243;digo</texto>
        <texto x="156" y="17.6" largura="33" altura="5" quebra="false">[F.ID_FUNCIONARIO]</texto>
        <texto x="0" y="23" largura="45" altura="9" borda="todas" tamanho="6.5" quebra="false">CPF</texto>
        <texto x="1" y="26.6" largura="43" altura="5" quebra="false">[F.FUNCPF]</texto>
        <texto x="45" y="23" largura="45" altura="9" borda="todas" tamanho="6.5" quebra="false">NIS / PIS</texto>
        <texto x="46" y="26.6" largura="43" altura="5" quebra="false">[F.FUNPIS]</texto>
        <texto x="90" y="23" largura="30" altura="9" borda="todas" tamanho="6.5" quebra="false">Nascimento</texto>
        <texto x="91" y="26.6" largura="28" altura="5" quebra="false">[F.FUNNCT#dd/mm/yyyy]</texto>
        <texto x="120" y="23" largura="30" altura="9" borda="todas" tamanho="6.5" quebra="false">Sexo</texto>
        <texto x="121" y="26.6" largura="28" altura="5" quebra="false">[F.SEXO]</texto>
        <texto x="150" y="23" largura="40" altura="9" borda="todas" tamanho="6.5" quebra="false">Ra&#231;a / cor</texto>
        <texto x="151" y="26.6" largura="38" altura="5" quebra="false">[F.RACA_COR]</texto>
        <texto x="0" y="32" largura="45" altura="9" borda="todas" tamanho="6.5" quebra="false">Estado civil</texto>
        <texto x="1" y="35.6" largura="43" altura="5" quebra="false">[F.ESTADO_CIVIL]</texto>
        <texto x="45" y="32" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Grau de instru&#231;&#227;o</texto>
        <texto x="46" y="35.6" largura="93" altura="5" quebra="false">[F.ESCOLARIDADE]</texto>
        <texto x="140" y="32" largura="50" altura="9" borda="todas" tamanho="6.5" quebra="false">Defici&#234;ncia</texto>
        <texto x="141" y="35.6" largura="48" altura="5" quebra="false">[F.DEFICIENCIA]</texto>
        <texto x="0" y="41" largura="45" altura="9" borda="todas" tamanho="6.5" quebra="false">Nacionalidade</texto>
        <texto x="1" y="44.6" largura="43" altura="5" quebra="false">[F.NACIONALIDADE]</texto>
        <texto x="45" y="41" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Naturalidade</texto>
        <texto x="46" y="44.6" largura="93" altura="5" quebra="false">[F.NATURALIDADE]</texto>
        <texto x="140" y="41" largura="50" altura="9" borda="todas" tamanho="6.5" quebra="false">Pa&#237;s de nascimento</texto>
        <texto x="141" y="44.6" largura="48" altura="5" quebra="false">[F.DTNASC_COD_PAIS]</texto>
        <texto x="0" y="50" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Nome da m&#227;e</texto>
        <texto x="1" y="53.6" largura="93" altura="5" quebra="false">[F.FUNMAE]</texto>
        <texto x="95" y="50" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Nome do pai</texto>
        <texto x="96" y="53.6" largura="93" altura="5" quebra="false">[F.FUNPAI]</texto>
        <texto x="0" y="59" largura="190" altura="5" negrito="true" fundo="#E6E6E6" borda="todas" quebra="false"> DOCUMENTOS</texto>
        <texto x="0" y="65" largura="60" altura="9" borda="todas" tamanho="6.5" quebra="false">CTPS / s&#233;rie / UF</texto>
        <texto x="1" y="68.6" largura="58" altura="5" quebra="false">[F.CTPS]</texto>
        <texto x="60" y="65" largura="80" altura="9" borda="todas" tamanho="6.5" quebra="false">Identidade / &#243;rg&#227;o emissor / UF</texto>
        <texto x="61" y="68.6" largura="78" altura="5" quebra="false">[F.RG]</texto>
        <texto x="140" y="65" largura="50" altura="9" borda="todas" tamanho="6.5" quebra="false">Expedi&#231;&#227;o da identidade</texto>
        <texto x="141" y="68.6" largura="48" altura="5" quebra="false">[F.RG_DT_EXP#dd/mm/yyyy]</texto>
        <texto x="0" y="74" largura="80" altura="9" borda="todas" tamanho="6.5" quebra="false">CNH / categoria / UF</texto>
        <texto x="1" y="77.6" largura="78" altura="5" quebra="false">[F.CNH]</texto>
        <texto x="80" y="74" largura="50" altura="9" borda="todas" tamanho="6.5" quebra="false">Validade da CNH</texto>
        <texto x="81" y="77.6" largura="48" altura="5" quebra="false">[F.FUNVCM#dd/mm/yyyy]</texto>
        <texto x="130" y="74" largura="60" altura="9" borda="todas" tamanho="6.5" quebra="false">T&#237;tulo de eleitor / zona / se&#231;&#227;o</texto>
        <texto x="131" y="77.6" largura="58" altura="5" quebra="false">[F.TITULO]</texto>
        <texto x="0" y="83" largura="190" altura="5" negrito="true" fundo="#E6E6E6" borda="todas" quebra="false"> ENDERE&#199;O</texto>
        <texto x="0" y="89" largura="30" altura="9" borda="todas" tamanho="6.5" quebra="false">Tipo</texto>
        <texto x="1" y="92.6" largura="28" altura="5" quebra="false">[F.TIPO_LOGRADOURO]</texto>
        <texto x="30" y="89" largura="90" altura="9" borda="todas" tamanho="6.5" quebra="false">Logradouro</texto>
        <texto x="31" y="92.6" largura="88" altura="5" quebra="false">[F.FUNEND]</texto>
        <texto x="120" y="89" largura="25" altura="9" borda="todas" tamanho="6.5" quebra="false">N&#250;mero</texto>
        <texto x="121" y="92.6" largura="23" altura="5" quebra="false">[F.FUNEND_NUM]</texto>
        <texto x="145" y="89" largura="45" altura="9" borda="todas" tamanho="6.5" quebra="false">Complemento</texto>
        <texto x="146" y="92.6" largura="43" altura="5" quebra="false">[F.FUNEND_COMP]</texto>
        <texto x="0" y="98" largura="60" altura="9" borda="todas" tamanho="6.5" quebra="false">Bairro</texto>
        <texto x="1" y="101.6" largura="58" altura="5" quebra="false">[F.FUNBAI]</texto>
        <texto x="60" y="98" largura="90" altura="9" borda="todas" tamanho="6.5" quebra="false">Munic&#237;pio / UF</texto>
        <texto x="61" y="101.6" largura="88" altura="5" quebra="false">[F.MUNICIPIO]</texto>
        <texto x="150" y="98" largura="40" altura="9" borda="todas" tamanho="6.5" quebra="false">CEP</texto>
        <texto x="151" y="101.6" largura="38" altura="5" quebra="false">[F.FUNCEP]</texto>
        <texto x="0" y="107" largura="60" altura="9" borda="todas" tamanho="6.5" quebra="false">Telefone</texto>
        <texto x="1" y="110.6" largura="58" altura="5" quebra="false">[F.FUNFON]</texto>
        <texto x="60" y="107" largura="130" altura="9" borda="todas" tamanho="6.5" quebra="false">E-mail</texto>
        <texto x="61" y="110.6" largura="128" altura="5" quebra="false">[F.EMAIL]</texto>
        <texto x="0" y="116" largura="190" altura="5" negrito="true" fundo="#E6E6E6" borda="todas" quebra="false"> CONTRATO DE TRABALHO</texto>
        <texto x="0" y="122" largura="30" altura="9" borda="todas" tamanho="6.5" quebra="false">Admiss&#227;o</texto>
        <texto x="1" y="125.6" largura="28" altura="5" quebra="false">[F.FUNADM#dd/mm/yyyy]</texto>
        <texto x="30" y="122" largura="25" altura="9" borda="todas" tamanho="6.5" quebra="false">Categoria</texto>
        <texto x="31" y="125.6" largura="23" altura="5" quebra="false">[F.FUNCAT]</texto>
        <texto x="55" y="122" largura="85" altura="9" borda="todas" tamanho="6.5" quebra="false">Tipo de admiss&#227;o</texto>
        <texto x="56" y="125.6" largura="83" altura="5" quebra="false">[F.TIPO_ADMISSAO]</texto>
        <texto x="140" y="122" largura="50" altura="9" borda="todas" tamanho="6.5" quebra="false">Indicativo de admiss&#227;o</texto>
        <texto x="141" y="125.6" largura="48" altura="5" quebra="false">[F.INDICATIVO_ADMISSAO]</texto>
        <texto x="0" y="131" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Regime de jornada</texto>
        <texto x="1" y="134.6" largura="93" altura="5" quebra="false">[F.REGIME_JORNADA]</texto>
        <texto x="95" y="131" largura="50" altura="9" borda="todas" tamanho="6.5" quebra="false">Tipo de contrato</texto>
        <texto x="96" y="134.6" largura="48" altura="5" quebra="false">[F.TIPO_CONTRATO]</texto>
        <texto x="145" y="131" largura="45" altura="9" borda="todas" tamanho="6.5" quebra="false">T&#233;rmino do contrato</texto>
        <texto x="146" y="134.6" largura="43" altura="5" quebra="false">[F.DTTERM#dd/mm/yyyy]</texto>
        <texto x="0" y="140" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Tempo parcial</texto>
        <texto x="1" y="143.6" largura="93" altura="5" quebra="false">[F.TEMPO_PARCIAL]</texto>
        <texto x="95" y="140" largura="45" altura="9" borda="todas" tamanho="6.5" quebra="false">Pagamento</texto>
        <texto x="96" y="143.6" largura="43" altura="5" quebra="false">[F.PAGAMENTO]</texto>
        <texto x="140" y="140" largura="50" altura="9" borda="todas" tamanho="6.5" quebra="false">Sal&#225;rio</texto>
        <texto x="141" y="143.6" largura="48" altura="5" quebra="false">R$ [F.SALARIO#,0.00]</texto>
        <texto x="0" y="149" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Cargo / CBO</texto>
        <texto x="1" y="152.6" largura="93" altura="5" quebra="false">[F.FUNCAO]</texto>
        <texto x="95" y="149" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Departamento</texto>
        <texto x="96" y="152.6" largura="93" altura="5" quebra="false">[F.DEPARTAMENTO]</texto>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

UPDATE SI_RELATORIOS SET STREAM = STREAM || '        <texto x="0" y="158" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Turno de hor&#225;rios</texto>
        <texto x="1" y="161.6" largura="93" altura="5" quebra="false">[F.GRADE]</texto>
        <texto x="95" y="158" largura="95" altura="9" borda="todas" tamanho="6.5" quebra="false">Sindicato</texto>
        <texto x="96" y="161.6" largura="93" altura="5" quebra="false">[F.SINNOM]</texto>
      </filha>
      <dados conjunto="DP" altura="5">
        <cabecalho altura="11">
          <texto x="0" y="0" largura="190" altura="5" negrito="true" fundo="#E6E6E6" borda="todas" quebra="false"> DEPENDENTES</texto>
          <texto x="0" y="5.5" largura="85" altura="5" negrito="true" quebra="false">Nome</texto>
          <texto x="85" y="5.5" largura="40" altura="5" negrito="true" quebra="false">Parentesco</texto>
          <texto x="125" y="5.5" largura="25" altura="5" negrito="true" quebra="false">Nascimento</texto>
          <texto x="150" y="5.5" largura="40" altura="5" negrito="true" quebra="false">CPF</texto>
          <linha x="0" y="10.5" largura="190"/>
        </cabecalho>
        <texto x="0" y="0" largura="85" altura="5" quebra="false">[DP.FDPNOM]</texto>
        <texto x="85" y="0" largura="40" altura="5" quebra="false">[DP.PARENTESCO]</texto>
        <texto x="125" y="0" largura="25" altura="5" quebra="false">[DP.FDPNCT#dd/mm/yyyy]</texto>
        <texto x="150" y="0" largura="40" altura="5" quebra="false">[DP.FDPCPF]</texto>
      </dados>
    </dados>
  </bandas>
</relatorio>
'
 WHERE NOME = 'fo_ficha_conferencia.fr3';

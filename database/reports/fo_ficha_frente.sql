-- The front of the employee register sheet ("fo_ficha_frente.fr3"): employer,
-- the employee's personal and contract data with the descriptions of
-- FO_SP_RETORNA_DESCRICAO, experience as "45d + 45d", the rest day the screen
-- passes, salary, department and function at today's date, bank (its
-- number and name, cut to 30 characters, on a line, the agency and the
-- account on the next), shift, photo and the dependants by birth date. Variables: id_funcionario,
-- in_descanso. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_ficha_frente.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Ficha de registro do empregado - frente">
  <variaveis>
    <variavel nome="id_funcionario" tipo="inteiro"/>
    <variavel nome="in_descanso" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.FUNNOM, F.FUNMAE, F.FUNPAI, F.FUNNCT, F.FUNSEX, F.FUNCPF, F.FUNPIS, F.FUNRGE, F.FUNOEM,
  F.FUNCTP, F.FUNSER, F.FUNUFC, F.FUNTIT, F.FUNZON, F.FUNSEC, F.FUNADM, F.FUNMAT, F.FUNCHE, F.FUNCAT,
  trim(coalesce(F.FUNEND, '''') || '' '' || coalesce(F.FUNEND_NUM, '''') || '' '' || coalesce(F.FUNEND_COMP, '''')) as ENDERECO_FUNC,
  F.FUNBAI, F.FUNCID, F.FUNEST, F.FUNCEP, F.FUNFON, F.EMAIL, F.FUNEXP1, F.FUNEXP2,
  case when coalesce(F.FUNEXP1, 0) > 0 then F.FUNEXP1 || ''d'' else '''' end ||
  case when coalesce(F.FUNEXP2, 0) > 0 then '' + '' || F.FUNEXP2 || ''d'' else '''' end as EXPERIENCIA,
  case F.FUNSEX when ''M'' then ''Masculino'' when ''F'' then ''Feminino'' else '''' end as SEXO,
  (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNNAC, 10)) as NACIONALIDADE, (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNDEF, 11)) as DEFICIENCIA, (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNCOR, 12)) as RACA_COR, (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNESC, 13)) as ESCOLARIDADE, (select OUT_NOME from FO_SP_RETORNA_DESCRICAO(F.FUNCIV, 14)) as ESTADO_CIVIL,
  FI.NOME_FILIAL, FI.CNPJ_CPF, FI.TIPO_INSCRICAO, E.NOME as EMPRESA,
  trim(coalesce(FI.ENDERECO, '''') || '', '' || coalesce(FI.NUMERO, '''')) as ENDERECO_FILIAL,
  coalesce(M.NOME, '''') as MUNICIPIO, FI.UF as UF_FILIAL,
  case when FI.TIPO_INSCRICAO = 1 then ''01. ( x ) CNPJ     (   ) CEI'' else ''01. (   ) CNPJ     ( x ) CEI'' end as CAIXA_INSCRICAO
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = F.ID_EMPRESA
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :id_funcionario</sql></consulta>
    <consulta nome="S"><sql>select OUT_SALARIO from FO_SALARIO(extract(year from current_date), extract(month from current_date), :id_funcionario)</sql></consulta>
    <consulta nome="C"><sql>select OUT_FUNCAO, OUT_CARCBO from FO_SEL_FUNCAO(:id_funcionario, current_date)</sql></consulta>
    <consulta nome="D"><sql>select OUT_DEPARTAMENTO from FO_SEL_DEPARTAMENTO(:id_funcionario, current_date)</sql></consulta>
    <consulta nome="B"><sql>select coalesce(B.BANNUM, '''') || '' '' || coalesce(substring(B.BANNOM from 1 for 30), '''') as BANCO, coalesce(A.AGENUM, '''') as AGENCIA, F.FUNCCO
from FO_FUNCIONARIOS F
left join FO_AGENCIAS A on A.AGECOD = F.FUNAGE
left join FO_BANCOS B on B.BANCOD = A.BANCOD
where F.ID_FUNCIONARIO = :id_funcionario</sql></consulta>
    <consulta nome="T"><sql>select T.TURGER from FO_FUNCIONARIOS F join FO_TURNOS T on T.TURCOD = F.FUNTUR
where F.ID_FUNCIONARIO = :id_funcionario</sql></consulta>
    <consulta nome="FT"><sql>select FOTOGR from FO_FUNCIONARIOS_FOTO_HIST where ID_FUNCIONARIO = :id_funcionario</sql></consulta>
    <consulta nome="DP"><sql>select FDPNOM, FDPNCT,
  case FDPPAR when 1 then ''C&#244;njuge'' when 2 then ''Companheira(a)'' when 3 then ''Filho(a)''
    when 6 then ''Irm&#227;o(&#227;)'' when 9 then ''Pais/Av&#243;s'' when 10 then ''Menor'' when 11 then ''Incapaz''
    when 12 then ''Ex-c&#244;njuge'' when 99 then ''Outros'' else '''' end as PARENTESCO
from FO_FUNCIONARIOS_DEP where ID_FUNCIONARIO = :id_funcionario order by FDPNCT, FDPNUM</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="131">
        <imagem x="160" y="0" largura="30" altura="38" campo="FT.FOTOGR"/>
        <retangulo x="160" y="0" largura="30" altura="38"/>
        <texto x="0" y="0" largura="155" altura="10" borda="todas" tamanho="7" quebra="false">Empregador</texto>
        <texto x="1" y="4" largura="153" altura="5" quebra="false">[F.EMPRESA] - [F.NOME_FILIAL]</texto>
        <texto x="0" y="10" largura="100" altura="10" borda="todas" tamanho="7" quebra="false">Nome do empregado</texto>
        <texto x="1" y="14" largura="98" altura="5" quebra="false">[F.FUNNOM]</texto>
        <texto x="100" y="10" largura="55" altura="10" borda="todas" tamanho="7" quebra="false">Matr&#237;cula</texto>
        <texto x="101" y="14" largura="53" altura="5" quebra="false">[F.FUNMAT]</texto>
        <texto x="0" y="20" largura="40" altura="10" borda="todas" tamanho="7" quebra="false">Admiss&#227;o</texto>
        <texto x="1" y="24" largura="38" altura="5" quebra="false">[F.FUNADM#dd/mm/yyyy]</texto>
        <texto x="40" y="20" largura="40" altura="10" borda="todas" tamanho="7" quebra="false">Experi&#234;ncia</texto>
        <texto x="41" y="24" largura="38" altura="5" quebra="false">[F.EXPERIENCIA]</texto>
        <texto x="80" y="20" largura="75" altura="10" borda="todas" tamanho="7" quebra="false">Dia de descanso</texto>
        <texto x="81" y="24" largura="73" altura="5" quebra="false">[in_descanso]</texto>
        <texto x="0" y="30" largura="50" altura="10" borda="todas" tamanho="7" quebra="false">Nascimento</texto>
        <texto x="1" y="34" largura="48" altura="5" quebra="false">[F.FUNNCT#dd/mm/yyyy]</texto>
        <texto x="50" y="30" largura="40" altura="10" borda="todas" tamanho="7" quebra="false">Sexo</texto>
        <texto x="51" y="34" largura="38" altura="5" quebra="false">[F.SEXO]</texto>
        <texto x="90" y="30" largura="65" altura="10" borda="todas" tamanho="7" quebra="false">Estado civil</texto>
        <texto x="91" y="34" largura="63" altura="5" quebra="false">[F.ESTADO_CIVIL]</texto>
        <texto x="0" y="40" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">Nome da m&#227;e</texto>
        <texto x="1" y="44" largura="93" altura="5" quebra="false">[F.FUNMAE]</texto>
        <texto x="95" y="40" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">Nome do pai</texto>
        <texto x="96" y="44" largura="93" altura="5" quebra="false">[F.FUNPAI]</texto>
        <texto x="0" y="50" largura="63" altura="10" borda="todas" tamanho="7" quebra="false">Nacionalidade</texto>
        <texto x="1" y="54" largura="61" altura="5" quebra="false">[F.NACIONALIDADE]</texto>
        <texto x="63" y="50" largura="64" altura="10" borda="todas" tamanho="7" quebra="false">Ra&#231;a / cor</texto>
        <texto x="64" y="54" largura="62" altura="5" quebra="false">[F.RACA_COR]</texto>
        <texto x="127" y="50" largura="63" altura="10" borda="todas" tamanho="7" quebra="false">Defici&#234;ncia</texto>
        <texto x="128" y="54" largura="61" altura="5" quebra="false">[F.DEFICIENCIA]</texto>
        <texto x="0" y="60" largura="190" altura="10" borda="todas" tamanho="7" quebra="false">Grau de instru&#231;&#227;o</texto>
        <texto x="1" y="64" largura="188" altura="5" quebra="false">[F.ESCOLARIDADE]</texto>
        <texto x="0" y="70" largura="190" altura="10" borda="todas" tamanho="7" quebra="false">Endere&#231;o</texto>
        <texto x="1" y="74" largura="188" altura="5" quebra="false">[F.ENDERECO_FUNC] - [F.FUNBAI] - [F.FUNCID]/[F.FUNEST] - CEP [F.FUNCEP]</texto>
        <texto x="0" y="80" largura="50" altura="10" borda="todas" tamanho="7" quebra="false">CPF</texto>
        <texto x="1" y="84" largura="48" altura="5" quebra="false">[F.FUNCPF]</texto>
        <texto x="50" y="80" largura="50" altura="10" borda="todas" tamanho="7" quebra="false">PIS</texto>
        <texto x="51" y="84" largura="48" altura="5" quebra="false">[F.FUNPIS]</texto>
        <texto x="100" y="80" largura="90" altura="10" borda="todas" tamanho="7" quebra="false">Identidade / &#243;rg&#227;o</texto>
        <texto x="101" y="84" largura="88" altura="5" quebra="false">[F.FUNRGE] [F.FUNOEM]</texto>
        <texto x="0" y="90" largura="60" altura="10" borda="todas" tamanho="7" quebra="false">CTPS / s&#233;rie / UF</texto>
        <texto x="1" y="94" largura="58" altura="5" quebra="false">[F.FUNCTP] [F.FUNSER] [F.FUNUFC]</texto>
        <texto x="60" y="90" largura="70" altura="10" borda="todas" tamanho="7" quebra="false">T&#237;tulo de eleitor / zona / se&#231;&#227;o</texto>
        <texto x="61" y="94" largura="68" altura="5" quebra="false">[F.FUNTIT] [F.FUNZON] [F.FUNSEC]</texto>
        <texto x="130" y="90" largura="60" altura="10" borda="todas" tamanho="7" quebra="false">Categoria</texto>
        <texto x="131" y="94" largura="58" altura="5" quebra="false">[F.FUNCAT]</texto>
        <texto x="0" y="100" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">Cargo / CBO</texto>
        <texto x="1" y="104" largura="93" altura="5" quebra="false">[C.OUT_FUNCAO] / [C.OUT_CARCBO]</texto>
        <texto x="95" y="100" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">Departamento</texto>
        <texto x="96" y="104" largura="93" altura="5" quebra="false">[D.OUT_DEPARTAMENTO]</texto>
        <texto x="0" y="110" largura="50" altura="10" borda="todas" tamanho="7" quebra="false">Sal&#225;rio</texto>
        <texto x="1" y="114" largura="48" altura="5" quebra="false">R$ [S.OUT_SALARIO#,0.00]</texto>
        <texto x="50" y="110" largura="70" altura="10" borda="todas" tamanho="7" quebra="false">Banco / ag&#234;ncia / conta</texto>
        <texto x="51" y="113" largura="68" altura="3.5" tamanho="8" quebra="false">[B.BANCO]</texto>
        <texto x="51" y="116.3" largura="68" altura="3.5" tamanho="8" quebra="false">[B.AGENCIA] [B.FUNCCO]</texto>
        <texto x="120" y="110" largura="70" altura="10" borda="todas" tamanho="7" quebra="false">Turno</texto>
        <texto x="121" y="114" largura="68" altura="5" quebra="false">[T.TURGER]</texto>
        <texto x="0" y="124" largura="190" altura="6" negrito="true" alinhamento="centro" quebra="false">DEPENDENTES</texto>
      </filha>
    </dados>
    <dados conjunto="DP" altura="5">
      <cabecalho altura="6">
        <texto x="0" y="0" largura="110" altura="5" negrito="true" quebra="false">Nome</texto>
        <texto x="115" y="0" largura="40" altura="5" negrito="true" quebra="false">Parentesco</texto>
        <texto x="160" y="0" largura="30" altura="5" negrito="true" quebra="false">Nascimento</texto>
        <linha x="0" y="5.5" largura="190"/>
      </cabecalho>
      <texto x="0" y="0" largura="110" altura="5" quebra="false">[DP.FDPNOM]</texto>
      <texto x="115" y="0" largura="40" altura="5" quebra="false">[DP.PARENTESCO]</texto>
      <texto x="160" y="0" largura="30" altura="5" quebra="false">[DP.FDPNCT#dd/mm/yyyy]</texto>
    </dados>
    <dados conjunto="F" altura="0">
      <filha altura="20"/>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Assinatura do empregador</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Assinatura do empregado</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

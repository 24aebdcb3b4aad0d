-- The NIS registration document ("fo_dcn.fr3"): the employer's inscription
-- (box 01 marks CNPJ for inscription type 1, CEI otherwise) and the
-- worker's personal data with the texts of nationality, disability, colour,
-- schooling and civil state from FO_SP_RETORNA_DESCRICAO. Variable:
-- id_funcionario. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_dcn.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Documento de cadastramento do NIS">
  <variaveis>
    <variavel nome="id_funcionario" tipo="inteiro"/>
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
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="115">
        <texto x="0" y="0" largura="190" altura="6" negrito="true" borda="todas" alinhamento="centro" quebra="false">DADOS DO EMPREGADOR</texto>
        <texto x="0" y="7" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">[F.CAIXA_INSCRICAO]</texto>
        <texto x="1" y="11" largura="93" altura="5" quebra="false">[F.CNPJ_CPF]</texto>
        <texto x="95" y="7" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">02. Raz&#227;o social</texto>
        <texto x="96" y="11" largura="93" altura="5" quebra="false">[F.EMPRESA]</texto>
        <texto x="0" y="20" largura="190" altura="6" negrito="true" borda="todas" alinhamento="centro" quebra="false">DADOS DO TRABALHADOR</texto>
        <texto x="0" y="27" largura="190" altura="10" borda="todas" tamanho="7" quebra="false">03. Nome do trabalhador</texto>
        <texto x="1" y="31" largura="188" altura="5" quebra="false">[F.FUNNOM]</texto>
        <texto x="0" y="37" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">04. Nome da m&#227;e</texto>
        <texto x="1" y="41" largura="93" altura="5" quebra="false">[F.FUNMAE]</texto>
        <texto x="95" y="37" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">05. Nome do pai</texto>
        <texto x="96" y="41" largura="93" altura="5" quebra="false">[F.FUNPAI]</texto>
        <texto x="0" y="47" largura="40" altura="10" borda="todas" tamanho="7" quebra="false">06. Data de nascimento</texto>
        <texto x="1" y="51" largura="38" altura="5" quebra="false">[F.FUNNCT#dd/mm/yyyy]</texto>
        <texto x="40" y="47" largura="30" altura="10" borda="todas" tamanho="7" quebra="false">07. Sexo</texto>
        <texto x="41" y="51" largura="28" altura="5" quebra="false">[F.SEXO]</texto>
        <texto x="70" y="47" largura="60" altura="10" borda="todas" tamanho="7" quebra="false">08. CPF</texto>
        <texto x="71" y="51" largura="58" altura="5" quebra="false">[F.FUNCPF]</texto>
        <texto x="130" y="47" largura="60" altura="10" borda="todas" tamanho="7" quebra="false">09. Identidade / &#243;rg&#227;o emissor</texto>
        <texto x="131" y="51" largura="58" altura="5" quebra="false">[F.FUNRGE] [F.FUNOEM]</texto>
        <texto x="0" y="57" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">10. Nacionalidade</texto>
        <texto x="1" y="61" largura="93" altura="5" quebra="false">[F.NACIONALIDADE]</texto>
        <texto x="95" y="57" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">11. Defici&#234;ncia</texto>
        <texto x="96" y="61" largura="93" altura="5" quebra="false">[F.DEFICIENCIA]</texto>
        <texto x="0" y="67" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">12. Ra&#231;a / cor</texto>
        <texto x="1" y="71" largura="93" altura="5" quebra="false">[F.RACA_COR]</texto>
        <texto x="95" y="67" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">13. Grau de instru&#231;&#227;o</texto>
        <texto x="96" y="71" largura="93" altura="5" quebra="false">[F.ESCOLARIDADE]</texto>
        <texto x="0" y="77" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">14. Estado civil</texto>
        <texto x="1" y="81" largura="93" altura="5" quebra="false">[F.ESTADO_CIVIL]</texto>
        <texto x="95" y="77" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">15. CTPS / s&#233;rie / UF</texto>
        <texto x="96" y="81" largura="93" altura="5" quebra="false">[F.FUNCTP] [F.FUNSER] [F.FUNUFC]</texto>
        <texto x="0" y="87" largura="190" altura="10" borda="todas" tamanho="7" quebra="false">16. Endere&#231;o</texto>
        <texto x="1" y="91" largura="188" altura="5" quebra="false">[F.ENDERECO_FUNC] - [F.FUNBAI] - [F.FUNCID]/[F.FUNEST] - CEP [F.FUNCEP]</texto>
        <texto x="0" y="97" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">17. T&#237;tulo de eleitor / zona / se&#231;&#227;o</texto>
        <texto x="1" y="101" largura="93" altura="5" quebra="false">[F.FUNTIT] [F.FUNZON] [F.FUNSEC]</texto>
        <texto x="95" y="97" largura="95" altura="10" borda="todas" tamanho="7" quebra="false">18. Data de admiss&#227;o</texto>
        <texto x="96" y="101" largura="93" altura="5" quebra="false">[F.FUNADM#dd/mm/yyyy]</texto>
      </filha>
      <filha altura="14"/>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Assinatura do empregador</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Assinatura do trabalhador</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

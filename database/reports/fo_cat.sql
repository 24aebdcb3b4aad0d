-- The work-accident communication of the CAT screen ("fo_cat.fr3"): on the
-- parent "Modelo Zorv.fr3", the communication in_id_cat with its employee,
-- place, medical certificate and witnesses, the codes shown by their texts.
-- The screen sets Titulo1, in_id_cat and in_dt_ref (the accident's date as
-- text). The text is the XML of reports/relatorio.xsd, kept in ASCII
-- (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_cat.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Comunica&#231;&#227;o de acidente de trabalho">
  <variaveis>
    <variavel nome="in_id_cat" tipo="inteiro"/>
    <variavel nome="in_dt_ref" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <host nome="Empresa"/>
    <consulta nome="C"><sql>select C.*, F.FUNNOM, F.FUNMAT, F.FUNCPF, F.FUNPIS, F.FUNNCT,
  case F.FUNSEX when ''F'' then ''Feminino'' when ''M'' then ''Masculino'' end as SEXO,
  case C.TPCAT when 1 then ''Inicial'' when 2 then ''Reabertura'' when 3 then ''Comunica&#231;&#227;o de &#243;bito'' end as TIPO_CAT,
  case C.INICIATCAT when 1 then ''Iniciativa da empresa'' when 2 then ''Ordem judicial''
    when 3 then ''Determina&#231;&#227;o de &#243;rg&#227;o fiscalizador'' end as INICIATIVA,
  case C.INDRETIF when 2 then ''Sim'' else ''N&#227;o'' end as RETIFICADORA,
  case C.IDEOC when 1 then ''CRM'' when 2 then ''RMS'' when 3 then ''CRO'' end as ORGAO,
  M.NOME as MUNICIPIO, G.DESCRICAO as SITUACAO
from FO_CAT C
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
left join MUNICIPIOS M on M.CMUCOD = C.CODMUNIC
left join FO_CAT_CODSITGERADORA G on G.CODIGO = C.CODSITGERADORA
where C.ID_CAT = :in_id_cat</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="C" altura="222">
      <texto x="0" y="0" largura="190" altura="5" negrito="true" fundo="#E0E0E0" quebra="false">Empregador</texto>
      <texto x="0" y="6" largura="139" altura="3" tamanho="6.5" quebra="false">Raz&#227;o social</texto>
      <texto x="0" y="9" largura="139" altura="4.5" quebra="false" borda="base">[Empresa.NOME_FILIAL]</texto>
      <texto x="140" y="6" largura="49" altura="3" tamanho="6.5" quebra="false">CNPJ / CPF</texto>
      <texto x="140" y="9" largura="49" altura="4.5" quebra="false" borda="base">[Empresa.CNPJ_CPF]</texto>
      <texto x="0" y="14" largura="190" altura="5" negrito="true" fundo="#E0E0E0" quebra="false">Acidentado</texto>
      <texto x="0" y="20" largura="149" altura="3" tamanho="6.5" quebra="false">Nome</texto>
      <texto x="0" y="23" largura="149" altura="4.5" quebra="false" borda="base">[C.FUNNOM]</texto>
      <texto x="150" y="20" largura="39" altura="3" tamanho="6.5" quebra="false">Matr&#237;cula</texto>
      <texto x="150" y="23" largura="39" altura="4.5" quebra="false" borda="base">[C.FUNMAT]</texto>
      <texto x="0" y="28" largura="49" altura="3" tamanho="6.5" quebra="false">CPF</texto>
      <texto x="0" y="31" largura="49" altura="4.5" quebra="false" borda="base">[C.FUNCPF]</texto>
      <texto x="50" y="28" largura="49" altura="3" tamanho="6.5" quebra="false">PIS</texto>
      <texto x="50" y="31" largura="49" altura="4.5" quebra="false" borda="base">[C.FUNPIS]</texto>
      <texto x="100" y="28" largura="49" altura="3" tamanho="6.5" quebra="false">Nascimento</texto>
      <texto x="100" y="31" largura="49" altura="4.5" quebra="false" borda="base">[C.FUNNCT#dd/mm/yyyy]</texto>
      <texto x="150" y="28" largura="39" altura="3" tamanho="6.5" quebra="false">Sexo</texto>
      <texto x="150" y="31" largura="39" altura="4.5" quebra="false" borda="base">[C.SEXO]</texto>
      <texto x="0" y="36" largura="190" altura="5" negrito="true" fundo="#E0E0E0" quebra="false">Acidente</texto>
      <texto x="0" y="42" largura="39" altura="3" tamanho="6.5" quebra="false">Data do acidente</texto>
      <texto x="0" y="45" largura="39" altura="4.5" quebra="false" borda="base">[C.DTACID#dd/mm/yyyy]</texto>
      <texto x="40" y="42" largura="39" altura="3" tamanho="6.5" quebra="false">Hora do acidente</texto>
      <texto x="40" y="45" largura="39" altura="4.5" quebra="false" borda="base">[C.HRACID#hh:mm]</texto>
      <texto x="80" y="42" largura="69" altura="3" tamanho="6.5" quebra="false">Horas de trabalho antes do acidente</texto>
      <texto x="80" y="45" largura="69" altura="4.5" quebra="false" borda="base">[C.HRSTRABANTESACID#hh:mm]</texto>
      <texto x="150" y="42" largura="39" altura="3" tamanho="6.5" quebra="false">Tipo do acidente</texto>
      <texto x="150" y="45" largura="39" altura="4.5" quebra="false" borda="base">[C.TPACID]</texto>
      <texto x="0" y="50" largura="39" altura="3" tamanho="6.5" quebra="false">Tipo de CAT</texto>
      <texto x="0" y="53" largura="39" altura="4.5" quebra="false" borda="base">[C.TIPO_CAT]</texto>
      <texto x="40" y="50" largura="59" altura="3" tamanho="6.5" quebra="false">Iniciativa CAT</texto>
      <texto x="40" y="53" largura="59" altura="4.5" quebra="false" borda="base">[C.INICIATIVA]</texto>
      <texto x="100" y="50" largura="24" altura="3" tamanho="6.5" quebra="false">Retificadora</texto>
      <texto x="100" y="53" largura="24" altura="4.5" quebra="false" borda="base">[C.RETIFICADORA]</texto>
      <texto x="125" y="50" largura="64" altura="3" tamanho="6.5" quebra="false">N&#186; do recibo a ser retificado</texto>
      <texto x="125" y="53" largura="64" altura="4.5" quebra="false" borda="base">[C.NRRECIBO]</texto>
      <texto x="0" y="58" largura="24" altura="3" tamanho="6.5" quebra="false">Houve &#243;bito</texto>
      <texto x="0" y="61" largura="24" altura="4.5" quebra="false" borda="base">[C.INDCATOBITO]</texto>
      <texto x="25" y="58" largura="29" altura="3" tamanho="6.5" quebra="false">Data &#243;bito</texto>
      <texto x="25" y="61" largura="29" altura="4.5" quebra="false" borda="base">[C.DTOBITO#dd/mm/yyyy]</texto>
      <texto x="55" y="58" largura="44" altura="3" tamanho="6.5" quebra="false">Efetuada comunica&#231;&#227;o a pol&#237;cia</texto>
      <texto x="55" y="61" largura="44" altura="4.5" quebra="false" borda="base">[C.INDCOMUNPOLICIA]</texto>
      <texto x="100" y="58" largura="89" altura="3" tamanho="6.5" quebra="false">Situa&#231;&#227;o geradora do acidente</texto>
      <texto x="100" y="61" largura="89" altura="4.5" quebra="false" borda="base">[C.CODSITGERADORA] [C.SITUACAO]</texto>
      <texto x="0" y="66" largura="189" altura="3" tamanho="6.5" quebra="false">Observa&#231;&#227;o</texto>
      <texto x="0" y="69" largura="189" altura="4.5" quebra="false" borda="base">[C.OBSERVACAO1]</texto>
      <texto x="0" y="74" largura="190" altura="5" negrito="true" fundo="#E0E0E0" quebra="false">Local do acidente</texto>
      <texto x="0" y="80" largura="59" altura="3" tamanho="6.5" quebra="false">Tipo local acidente</texto>
      <texto x="0" y="83" largura="59" altura="4.5" quebra="false" borda="base">[C.TPLOCAL_DESC]</texto>
      <texto x="60" y="80" largura="129" altura="3" tamanho="6.5" quebra="false">Especifica&#231;&#227;o do local</texto>
      <texto x="60" y="83" largura="129" altura="4.5" quebra="false" borda="base">[C.DSCLOCAL]</texto>
      <texto x="0" y="88" largura="119" altura="3" tamanho="6.5" quebra="false">Descri&#231;&#227;o do logradouro</texto>
      <texto x="0" y="91" largura="119" altura="4.5" quebra="false" borda="base">[C.DSCLOGRAD]</texto>
      <texto x="120" y="88" largura="34" altura="3" tamanho="6.5" quebra="false">N&#186; do logradouro</texto>
      <texto x="120" y="91" largura="34" altura="4.5" quebra="false" borda="base">[C.NRLOGRAD]</texto>
      <texto x="155" y="88" largura="34" altura="3" tamanho="6.5" quebra="false">CEP</texto>
      <texto x="155" y="91" largura="34" altura="4.5" quebra="false" borda="base">[C.CODPOSTAL]</texto>
      <texto x="0" y="96" largura="109" altura="3" tamanho="6.5" quebra="false">Munic&#237;pio</texto>
      <texto x="0" y="99" largura="109" altura="4.5" quebra="false" borda="base">[C.MUNICIPIO]</texto>
      <texto x="110" y="96" largura="19" altura="3" tamanho="6.5" quebra="false">UF</texto>
      <texto x="110" y="99" largura="19" altura="4.5" quebra="false" borda="base">[C.UF]</texto>
      <texto x="130" y="96" largura="59" altura="3" tamanho="6.5" quebra="false">CNPJ localidade</texto>
      <texto x="130" y="99" largura="59" altura="4.5" quebra="false" borda="base">[C.CNPJLOCALACID]</texto>
      <texto x="0" y="104" largura="190" altura="5" negrito="true" fundo="#E0E0E0" quebra="false">Atestado m&#233;dico</texto>
      <texto x="0" y="110" largura="24" altura="3" tamanho="6.5" quebra="false">CNES</texto>
      <texto x="0" y="113" largura="24" altura="4.5" quebra="false" borda="base">[C.CODCNES]</texto>
      <texto x="25" y="110" largura="34" altura="3" tamanho="6.5" quebra="false">Data atendimento</texto>
      <texto x="25" y="113" largura="34" altura="4.5" quebra="false" borda="base">[C.DTATENDIMENTO#dd/mm/yyyy]</texto>
      <texto x="60" y="110" largura="34" altura="3" tamanho="6.5" quebra="false">Hora atendimento</texto>
      <texto x="60" y="113" largura="34" altura="4.5" quebra="false" borda="base">[C.HRATENDIMENTO#hh:mm]</texto>
      <texto x="95" y="110" largura="39" altura="3" tamanho="6.5" quebra="false">Indicativo de interna&#231;&#227;o</texto>
      <texto x="95" y="113" largura="39" altura="4.5" quebra="false" borda="base">[C.INDINTERNACAO]</texto>
      <texto x="135" y="110" largura="54" altura="3" tamanho="6.5" quebra="false">Dura&#231;&#227;o estimada do tratamento (dias)</texto>
      <texto x="135" y="113" largura="54" altura="4.5" quebra="false" borda="base">[C.DURTRAT]</texto>
      <texto x="0" y="118" largura="39" altura="3" tamanho="6.5" quebra="false">Indicativo de afastamento</texto>
      <texto x="0" y="121" largura="39" altura="4.5" quebra="false" borda="base">[C.INDAFAST]</texto>
      <texto x="40" y="118" largura="29" altura="3" tamanho="6.5" quebra="false">C&#243;digo les&#227;o</texto>
      <texto x="40" y="121" largura="29" altura="4.5" quebra="false" borda="base">[C.DSCLESAO]</texto>
      <texto x="70" y="118" largura="19" altura="3" tamanho="6.5" quebra="false">CID</texto>
      <texto x="70" y="121" largura="19" altura="4.5" quebra="false" borda="base">[C.CODCID]</texto>
      <texto x="90" y="118" largura="99" altura="3" tamanho="6.5" quebra="false">Diagn&#243;stico prov&#225;vel</texto>
      <texto x="90" y="121" largura="99" altura="4.5" quebra="false" borda="base">[C.DIAGPROVAVEL]</texto>
      <texto x="0" y="126" largura="189" altura="3" tamanho="6.5" quebra="false">Descri&#231;&#227;o da les&#227;o</texto>
      <texto x="0" y="129" largura="189" altura="4.5" quebra="false" borda="base">[C.DSCCOMPLESAO]</texto>
      <texto x="0" y="134" largura="189" altura="3" tamanho="6.5" quebra="false">Observa&#231;&#227;o</texto>
      <texto x="0" y="137" largura="189" altura="4.5" quebra="false" borda="base">[C.OBSERVACAO2]</texto>
      <texto x="0" y="142" largura="69" altura="3" tamanho="6.5" quebra="false">Nome do m&#233;dico</texto>
      <texto x="0" y="145" largura="69" altura="4.5" quebra="false" borda="base">[C.NMEMIT]</texto>
      <texto x="70" y="142" largura="59" altura="3" tamanho="6.5" quebra="false">&#211;rg&#227;o de classe</texto>
      <texto x="70" y="145" largura="59" altura="4.5" quebra="false" borda="base">[C.ORGAO]</texto>
      <texto x="130" y="142" largura="44" altura="3" tamanho="6.5" quebra="false">N&#250;mero de inscri&#231;&#227;o O.C.</texto>
      <texto x="130" y="145" largura="44" altura="4.5" quebra="false" borda="base">[C.NROC]</texto>
      <texto x="175" y="142" largura="14" altura="3" tamanho="6.5" quebra="false">UF</texto>
      <texto x="175" y="145" largura="14" altura="4.5" quebra="false" borda="base">[C.UFOC]</texto>
      <texto x="0" y="150" largura="39" altura="3" tamanho="6.5" quebra="false">Data CAT origem</texto>
      <texto x="0" y="153" largura="39" altura="4.5" quebra="false" borda="base">[C.DTCATORIG#dd/mm/yyyy]</texto>
      <texto x="40" y="150" largura="149" altura="3" tamanho="6.5" quebra="false">CAT origem</texto>
      <texto x="40" y="153" largura="149" altura="4.5" quebra="false" borda="base">[C.NRCATORIG]</texto>
      <texto x="0" y="158" largura="190" altura="5" negrito="true" fundo="#E0E0E0" quebra="false">Testemunha 1</texto>
      <texto x="0" y="164" largura="64" altura="3" tamanho="6.5" quebra="false">Nome</texto>
      <texto x="0" y="167" largura="64" altura="4.5" quebra="false" borda="base">[C.T1_NOME]</texto>
      <texto x="65" y="164" largura="84" altura="3" tamanho="6.5" quebra="false">Endere&#231;o</texto>
      <texto x="65" y="167" largura="84" altura="4.5" quebra="false" borda="base">[C.T1_ENDERECO]</texto>
      <texto x="150" y="164" largura="39" altura="3" tamanho="6.5" quebra="false">Bairro</texto>
      <texto x="150" y="167" largura="39" altura="4.5" quebra="false" borda="base">[C.T1_BAIRRO]</texto>
      <texto x="0" y="172" largura="29" altura="3" tamanho="6.5" quebra="false">CEP</texto>
      <texto x="0" y="175" largura="29" altura="4.5" quebra="false" borda="base">[C.T1_CEP]</texto>
      <texto x="30" y="172" largura="89" altura="3" tamanho="6.5" quebra="false">Munic&#237;pio</texto>
      <texto x="30" y="175" largura="89" altura="4.5" quebra="false" borda="base">[C.T1_MUNICIPIO]</texto>
      <texto x="120" y="172" largura="19" altura="3" tamanho="6.5" quebra="false">UF</texto>
      <texto x="120" y="175" largura="19" altura="4.5" quebra="false" borda="base">[C.T1_UF]</texto>
      <texto x="140" y="172" largura="49" altura="3" tamanho="6.5" quebra="false">Fone</texto>
      <texto x="140" y="175" largura="49" altura="4.5" quebra="false" borda="base">[C.T1_FONE]</texto>
      <texto x="0" y="180" largura="190" altura="5" negrito="true" fundo="#E0E0E0" quebra="false">Testemunha 2</texto>
      <texto x="0" y="186" largura="64" altura="3" tamanho="6.5" quebra="false">Nome</texto>
      <texto x="0" y="189" largura="64" altura="4.5" quebra="false" borda="base">[C.T2_NOME]</texto>
      <texto x="65" y="186" largura="84" altura="3" tamanho="6.5" quebra="false">Endere&#231;o</texto>
      <texto x="65" y="189" largura="84" altura="4.5" quebra="false" borda="base">[C.T2_ENDERECO]</texto>
      <texto x="150" y="186" largura="39" altura="3" tamanho="6.5" quebra="false">Bairro</texto>
      <texto x="150" y="189" largura="39" altura="4.5" quebra="false" borda="base">[C.T2_BAIRRO]</texto>
      <texto x="0" y="194" largura="29" altura="3" tamanho="6.5" quebra="false">CEP</texto>
      <texto x="0" y="197" largura="29" altura="4.5" quebra="false" borda="base">[C.T2_CEP]</texto>
      <texto x="30" y="194" largura="89" altura="3" tamanho="6.5" quebra="false">Munic&#237;pio</texto>
      <texto x="30" y="197" largura="89" altura="4.5" quebra="false" borda="base">[C.T2_MUNICIPIO]</texto>
      <texto x="120" y="194" largura="19" altura="3" tamanho="6.5" quebra="false">UF</texto>
      <texto x="120" y="197" largura="19" altura="4.5" quebra="false" borda="base">[C.T2_UF]</texto>
      <texto x="140" y="194" largura="49" altura="3" tamanho="6.5" quebra="false">Fone</texto>
      <texto x="140" y="197" largura="49" altura="4.5" quebra="false" borda="base">[C.T2_FONE]</texto>
      <linha x="10" y="216" largura="75" espessura="0.2"/>
      <texto x="10" y="217" largura="75" altura="4" alinhamento="centro" quebra="false">Local e data</texto>
      <linha x="105" y="216" largura="75" espessura="0.2"/>
      <texto x="105" y="217" largura="75" altura="4" alinhamento="centro" quebra="false">Assinatura e carimbo do emitente</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

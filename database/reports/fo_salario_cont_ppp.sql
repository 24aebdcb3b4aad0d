-- The identification block of the PPP form ("fo_salario_cont_PPP.fr3"):
-- the establishment's name, CNPJ and CNAE; the worker's name, NIT, sex
-- ("MASCULINO" for M, else "FEMININO"), admission and work card.
-- Variables: pid_funcionario.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_salario_cont_PPP.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Sal&#225;rio de contribui&#231;&#227;o - PPP">
  <variaveis>
    <variavel nome="pid_funcionario" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.FUNNOM, F.FUNPIS, F.FUNADM, F.FUNCTP, F.FUNSER, F.FUNUFC,
  iif(F.FUNSEX = ''M'', ''MASCULINO'', ''FEMININO'') as SEXO,
  FI.NOME_FILIAL, FI.CNPJ_CPF, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO, coalesce(FI.COD_CNAE, '''') as CNAE
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :pid_funcionario</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="62">
      <texto x="0" y="0" largura="190" altura="5" quebra="false" negrito="true" alinhamento="centro">DADOS ADMINISTRATIVOS</texto>
      <retangulo x="0" y="6" largura="120" altura="11"/><texto x="1" y="6.5" largura="118" altura="4" tamanho="6.5" quebra="false">1 - Empresa</texto><texto x="1" y="11" largura="118" altura="5" quebra="false">[F.NOME_FILIAL]</texto>
      <retangulo x="120" y="6" largura="40" altura="11"/><texto x="121" y="6.5" largura="38" altura="4" tamanho="6.5" quebra="false">2 - CNPJ</texto><texto x="121" y="11" largura="38" altura="5" quebra="false">[F.CNPJ_CPF]</texto>
      <retangulo x="160" y="6" largura="30" altura="11"/><texto x="161" y="6.5" largura="28" altura="4" tamanho="6.5" quebra="false">3 - CNAE</texto><texto x="161" y="11" largura="28" altura="5" quebra="false">[F.CNAE]</texto>
      <retangulo x="0" y="17" largura="120" altura="11"/><texto x="1" y="17.5" largura="118" altura="4" tamanho="6.5" quebra="false">4 - Nome do trabalhador</texto><texto x="1" y="22" largura="118" altura="5" quebra="false">[F.FUNNOM]</texto>
      <retangulo x="120" y="17" largura="40" altura="11"/><texto x="121" y="17.5" largura="38" altura="4" tamanho="6.5" quebra="false">5 - NIT</texto><texto x="121" y="22" largura="38" altura="5" quebra="false">[F.FUNPIS]</texto>
      <retangulo x="160" y="17" largura="30" altura="11"/><texto x="161" y="17.5" largura="28" altura="4" tamanho="6.5" quebra="false">6 - Sexo</texto><texto x="161" y="22" largura="28" altura="5" quebra="false">[F.SEXO]</texto>
      <retangulo x="0" y="28" largura="40" altura="11"/><texto x="1" y="28.5" largura="38" altura="4" tamanho="6.5" quebra="false">7 - Data de admiss&#227;o</texto><texto x="1" y="33" largura="38" altura="5" quebra="false">[F.FUNADM#dd/mm/yyyy]</texto>
      <retangulo x="40" y="28" largura="150" altura="11"/><texto x="41" y="28.5" largura="148" altura="4" tamanho="6.5" quebra="false">8 - CTPS (n&#250;mero, s&#233;rie, UF)</texto><texto x="41" y="33" largura="148" altura="5" quebra="false">[F.FUNCTP]   S&#233;rie [F.FUNSER]   UF [F.FUNUFC]</texto>
      
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

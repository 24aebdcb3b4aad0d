-- The hours-compensation agreement ("fo_acordo_comp_horas.fr3"): employer
-- and employee agree that the hours of the schedule in force at pData
-- compensate the work not done on other days. Variables: pId_Funcionario,
-- pData (signature date). The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_acordo_comp_horas.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Acordo de compensa&#231;&#227;o de horas de trabalho">
  <variaveis>
    <variavel nome="pId_Funcionario" tipo="inteiro"/>
    <variavel nome="pData" tipo="data"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNCPF, F.FUNCTP, F.FUNSER, F.FUNUFC, F.FUNRGE, F.FUNMAT,
  trim(coalesce(F.FUNEND, '''') || '' '' || coalesce(F.FUNEND_NUM, '''') || '' '' || coalesce(F.FUNEND_COMP, '''')) as ENDERECO_FUNC,
  F.FUNBAI, F.FUNCID, F.FUNEST, F.FUNCEP, F.FUNADM, F.FUNEXP1, F.FUNEXP2, F.FUNPAG, F.FUNPIS, F.FUNNCT,
  case when coalesce(F.FUNEXP1, 0) > 0 then 1 else 0 end as TEM_EXPERIENCIA,
  coalesce(F.FUNEXP1, 0) + coalesce(F.FUNEXP2, 0) as EXPERIENCIA_TOTAL,
  FI.NOME_FILIAL, FI.CNPJ_CPF, FI.TIPO_INSCRICAO,
  trim(coalesce(FI.ENDERECO, '''') || '', '' || coalesce(FI.NUMERO, '''')) as ENDERECO_FILIAL,
  FI.BAIRRO as BAIRRO_FILIAL, FI.UF as UF_FILIAL, coalesce(M.NOME, '''') as MUNICIPIO, E.NOME as EMPRESA
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = F.ID_EMPRESA
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
where F.ID_FUNCIONARIO = :pId_Funcionario</sql></consulta>
    <consulta nome="G"><sql>select coalesce(G.OUT_SEGENT, '''') as SEGENT, coalesce(G.OUT_SEGALM, '''') as SEGALM, coalesce(G.OUT_SEGTDE, '''') as SEGTDE, coalesce(G.OUT_SEGSDA, '''') as SEGSDA, coalesce(G.OUT_TERENT, '''') as TERENT, coalesce(G.OUT_TERALM, '''') as TERALM, coalesce(G.OUT_TERTDE, '''') as TERTDE, coalesce(G.OUT_TERSDA, '''') as TERSDA, coalesce(G.OUT_QUAENT, '''') as QUAENT, coalesce(G.OUT_QUAALM, '''') as QUAALM, coalesce(G.OUT_QUATDE, '''') as QUATDE, coalesce(G.OUT_QUASDA, '''') as QUASDA, coalesce(G.OUT_QUIENT, '''') as QUIENT, coalesce(G.OUT_QUIALM, '''') as QUIALM, coalesce(G.OUT_QUITDE, '''') as QUITDE, coalesce(G.OUT_QUISDA, '''') as QUISDA, coalesce(G.OUT_SEXENT, '''') as SEXENT, coalesce(G.OUT_SEXALM, '''') as SEXALM, coalesce(G.OUT_SEXTDE, '''') as SEXTDE, coalesce(G.OUT_SEXSDA, '''') as SEXSDA, coalesce(G.OUT_SABENT, '''') as SABENT, coalesce(G.OUT_SABALM, '''') as SABALM, coalesce(G.OUT_SABTDE, '''') as SABTDE, coalesce(G.OUT_SABSDA, '''') as SABSDA, coalesce(G.OUT_DOMENT, '''') as DOMENT, coalesce(G.OUT_DOMALM, '''') as DOMALM, coalesce(G.OUT_DOMTDE, '''') as DOMTDE, coalesce(G.OUT_DOMSDA, '''') as DOMSDA
from RDB$DATABASE left join FO_SP_RETORNA_GRADE_TURNO(:pId_Funcionario, :pData) G on 1 = 1</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Entre [F.EMPRESA], inscrita sob o n.&#186; [F.CNPJ_CPF], estabelecida na [F.ENDERECO_FILIAL], [F.MUNICIPIO]/[F.UF_FILIAL], doravante EMPREGADORA, e [F.FUNNOM], portador(a) da CTPS n.&#186; [F.FUNCTP], s&#233;rie [F.FUNSER]-[F.FUNUFC], doravante EMPREGADO(A), fica ajustado, nos termos do art. 59, &#167; 2&#186; e &#167; 6&#186;, da Consolida&#231;&#227;o das Leis do Trabalho, o seguinte acordo de compensa&#231;&#227;o de horas:</texto></filha>
      <filha altura="3"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">1. A jornada de trabalho semanal do(a) EMPREGADO(A) ser&#225; cumprida no hor&#225;rio abaixo, de modo que o acr&#233;scimo de horas em alguns dias seja compensado pela correspondente diminui&#231;&#227;o em outros, sem que seja ultrapassado o limite legal semanal nem o de dez horas di&#225;rias:</texto></filha>
      <filha altura="2"/>
      <filha altura="46">
        <texto x="5" y="1" largura="40" altura="5" negrito="true" borda="todas" alinhamento="centro" quebra="false">Dia</texto>
        <texto x="45" y="1" largura="35" altura="5" negrito="true" borda="todas" alinhamento="centro" quebra="false">Entrada</texto>
        <texto x="80" y="1" largura="35" altura="5" negrito="true" borda="todas" alinhamento="centro" quebra="false">Intervalo</texto>
        <texto x="115" y="1" largura="35" altura="5" negrito="true" borda="todas" alinhamento="centro" quebra="false">Retorno</texto>
        <texto x="150" y="1" largura="35" altura="5" negrito="true" borda="todas" alinhamento="centro" quebra="false">Sa&#237;da</texto>
        <texto x="5" y="6" largura="40" altura="5" borda="todas" alinhamento="centro" quebra="false">Segunda-feira</texto>
        <texto x="45" y="6" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEGENT]</texto>
        <texto x="80" y="6" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEGALM]</texto>
        <texto x="115" y="6" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEGTDE]</texto>
        <texto x="150" y="6" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEGSDA]</texto>
        <texto x="5" y="11" largura="40" altura="5" borda="todas" alinhamento="centro" quebra="false">Ter&#231;a-feira</texto>
        <texto x="45" y="11" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.TERENT]</texto>
        <texto x="80" y="11" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.TERALM]</texto>
        <texto x="115" y="11" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.TERTDE]</texto>
        <texto x="150" y="11" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.TERSDA]</texto>
        <texto x="5" y="16" largura="40" altura="5" borda="todas" alinhamento="centro" quebra="false">Quarta-feira</texto>
        <texto x="45" y="16" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUAENT]</texto>
        <texto x="80" y="16" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUAALM]</texto>
        <texto x="115" y="16" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUATDE]</texto>
        <texto x="150" y="16" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUASDA]</texto>
        <texto x="5" y="21" largura="40" altura="5" borda="todas" alinhamento="centro" quebra="false">Quinta-feira</texto>
        <texto x="45" y="21" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUIENT]</texto>
        <texto x="80" y="21" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUIALM]</texto>
        <texto x="115" y="21" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUITDE]</texto>
        <texto x="150" y="21" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.QUISDA]</texto>
        <texto x="5" y="26" largura="40" altura="5" borda="todas" alinhamento="centro" quebra="false">Sexta-feira</texto>
        <texto x="45" y="26" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEXENT]</texto>
        <texto x="80" y="26" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEXALM]</texto>
        <texto x="115" y="26" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEXTDE]</texto>
        <texto x="150" y="26" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SEXSDA]</texto>
        <texto x="5" y="31" largura="40" altura="5" borda="todas" alinhamento="centro" quebra="false">S&#225;bado</texto>
        <texto x="45" y="31" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SABENT]</texto>
        <texto x="80" y="31" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SABALM]</texto>
        <texto x="115" y="31" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SABTDE]</texto>
        <texto x="150" y="31" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.SABSDA]</texto>
        <texto x="5" y="36" largura="40" altura="5" borda="todas" alinhamento="centro" quebra="false">Domingo</texto>
        <texto x="45" y="36" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.DOMENT]</texto>
        <texto x="80" y="36" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.DOMALM]</texto>
        <texto x="115" y="36" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.DOMTDE]</texto>
        <texto x="150" y="36" largura="35" altura="5" borda="todas" alinhamento="centro" quebra="false">[G.DOMSDA]</texto>
      </filha>
      <filha altura="3"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">2. As horas acrescidas em raz&#227;o deste acordo n&#227;o ser&#227;o consideradas extraordin&#225;rias nem remuneradas como tais.</texto></filha>
      <filha altura="2"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">3. O presente acordo vigorar&#225; por prazo indeterminado, podendo ser rescindido por qualquer das partes mediante comunica&#231;&#227;o escrita.</texto></filha>
      <filha altura="6"/>
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pData#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="4"/>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.EMPRESA]</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
      <filha altura="22">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Testemunha</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Testemunha</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

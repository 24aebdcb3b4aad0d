-- The experience contract under the labour code ("fo_contrato_exp_clt.fr3"),
-- one employee: the parties, the function at the admission, the salary of the
-- admission month in figures and words, the experience clause with FUNEXP1
-- days and the weekly schedule in force at the admission, or, when the screen
-- passes a rotation text in vRevezamento (anything but "NÃO"), that text in
-- place of the schedule. Without experience days the page says that the
-- contract cannot be printed. Place and date of signature at the end.
-- Variables: pData (admission), pId_Funcionario, pAno, pMes, vRevezamento,
-- pDataAss. The text is the XML of reports/relatorio.xsd, kept in ASCII
-- (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_contrato_exp_clt.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Contrato de trabalho a t&#237;tulo de experi&#234;ncia">
  <variaveis>
    <variavel nome="pData" tipo="data"/>
    <variavel nome="pId_Funcionario" tipo="inteiro"/>
    <variavel nome="pAno" tipo="inteiro"/>
    <variavel nome="pMes" tipo="inteiro"/>
    <variavel nome="vRevezamento" tipo="texto"/>
    <variavel nome="pDataAss" tipo="data"/>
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
    <consulta nome="S"><sql>select S.OUT_SALARIO, E.VALOREXTENSO as EXTENSO,
  case (select FUNPAG from FO_FUNCIONARIOS where ID_FUNCIONARIO = :pId_Funcionario)
    when ''5'' then ''por dia'' when ''4'' then ''por hora'' else ''por m&#234;s'' end as PERIODO
from FO_SALARIO(:pAno, :pMes, :pId_Funcionario) S
left join FU_EXTENSO(S.OUT_SALARIO, ''S'') E on 1 = 1</sql></consulta>
    <consulta nome="C"><sql>select OUT_FUNCAO, OUT_CARCBO from FO_SEL_FUNCAO(:pId_Funcionario, :pData)</sql></consulta>
    <consulta nome="G"><sql>select coalesce(G.OUT_SEGENT, '''') as SEGENT, coalesce(G.OUT_SEGALM, '''') as SEGALM, coalesce(G.OUT_SEGTDE, '''') as SEGTDE, coalesce(G.OUT_SEGSDA, '''') as SEGSDA, coalesce(G.OUT_TERENT, '''') as TERENT, coalesce(G.OUT_TERALM, '''') as TERALM, coalesce(G.OUT_TERTDE, '''') as TERTDE, coalesce(G.OUT_TERSDA, '''') as TERSDA, coalesce(G.OUT_QUAENT, '''') as QUAENT, coalesce(G.OUT_QUAALM, '''') as QUAALM, coalesce(G.OUT_QUATDE, '''') as QUATDE, coalesce(G.OUT_QUASDA, '''') as QUASDA, coalesce(G.OUT_QUIENT, '''') as QUIENT, coalesce(G.OUT_QUIALM, '''') as QUIALM, coalesce(G.OUT_QUITDE, '''') as QUITDE, coalesce(G.OUT_QUISDA, '''') as QUISDA, coalesce(G.OUT_SEXENT, '''') as SEXENT, coalesce(G.OUT_SEXALM, '''') as SEXALM, coalesce(G.OUT_SEXTDE, '''') as SEXTDE, coalesce(G.OUT_SEXSDA, '''') as SEXSDA, coalesce(G.OUT_SABENT, '''') as SABENT, coalesce(G.OUT_SABALM, '''') as SABALM, coalesce(G.OUT_SABTDE, '''') as SABTDE, coalesce(G.OUT_SABSDA, '''') as SABSDA, coalesce(G.OUT_DOMENT, '''') as DOMENT, coalesce(G.OUT_DOMALM, '''') as DOMALM, coalesce(G.OUT_DOMTDE, '''') as DOMTDE, coalesce(G.OUT_DOMSDA, '''') as DOMSDA
from RDB$DATABASE left join FO_SP_RETORNA_GRADE_TURNO(:pId_Funcionario, :pData) G on 1 = 1</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 0"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="centro" negrito="true">Dias de experi&#234;ncia n&#227;o informado no cadastro do funcion&#225;rio</texto></filha>
      <filha altura="5" visivel="F.TEM_EXPERIENCIA == 0"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 0"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="centro" negrito="true">N&#227;o &#233; poss&#237;vel emitir o relat&#243;rio</texto></filha>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Pelo presente instrumento particular, de um lado [F.EMPRESA], estabelecida em [F.MUNICIPIO]/[F.UF_FILIAL], na [F.ENDERECO_FILIAL], inscrita sob o n.&#186; [F.CNPJ_CPF], doravante denominada EMPREGADORA, e de outro lado [F.FUNNOM], portador(a) da Carteira de Trabalho e Previd&#234;ncia Social n.&#186; [F.FUNCTP], s&#233;rie [F.FUNSER]-[F.FUNUFC], inscrito(a) no CPF sob o n.&#186; [F.FUNCPF], doravante denominado(a) EMPREGADO(A), fica justo e contratado o seguinte:</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">1. O(A) EMPREGADO(A) &#233; admitido(a) em [F.FUNADM#dd/mm/yyyy] para exercer a fun&#231;&#227;o de [C.OUT_FUNCAO] (CBO [C.OUT_CARCBO]), obrigando-se a prestar tamb&#233;m os servi&#231;os compat&#237;veis com sua condi&#231;&#227;o pessoal que lhe forem determinados.</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">2. Pelos servi&#231;os prestados o(a) EMPREGADO(A) receber&#225; a remunera&#231;&#227;o de R$ [S.OUT_SALARIO#,0.00] ([S.EXTENSO]) [S.PERIODO], sujeita aos descontos previstos em lei.</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">3. O presente contrato &#233; celebrado a t&#237;tulo de experi&#234;ncia, nos termos do art. 443, &#167; 2&#186;, al&#237;nea "c", e do art. 445, par&#225;grafo &#250;nico, da Consolida&#231;&#227;o das Leis do Trabalho, pelo prazo de [F.FUNEXP1] dias, podendo ser prorrogado uma &#250;nica vez, por acordo entre as partes, desde que a soma dos dois per&#237;odos n&#227;o ultrapasse 90 (noventa) dias. Vencido o prazo sem manifesta&#231;&#227;o das partes, o contrato passar&#225; a vigorar por prazo indeterminado.</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">4. A rescis&#227;o antecipada, sem justa causa, sujeita a parte que lhe der causa &#224; indeniza&#231;&#227;o prevista nos arts. 479 e 480 da CLT.</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">5. O(A) EMPREGADO(A) obriga-se a cumprir o regulamento interno da EMPREGADORA e a indenizar os danos que causar por dolo ou culpa, ficando autorizado o respectivo desconto (art. 462, &#167; 1&#186;, da CLT).</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1 &amp;&amp; vRevezamento == ''N&#195;O''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">6. O hor&#225;rio de trabalho semanal do(a) EMPREGADO(A) ser&#225; o seguinte:</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1 &amp;&amp; vRevezamento == ''N&#195;O''"/>
      <filha altura="46" visivel="F.TEM_EXPERIENCIA == 1 &amp;&amp; vRevezamento == ''N&#195;O''">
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
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1 &amp;&amp; vRevezamento != ''N&#195;O''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">6. O(A) EMPREGADO(A) cumprir&#225; jornada em escala de revezamento, conforme segue: [vRevezamento]</texto></filha>
      <filha altura="2" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">E, por estarem de pleno acordo, as partes assinam o presente em duas vias de igual teor, na presen&#231;a das testemunhas abaixo.</texto></filha>
      <filha altura="6" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="5" estica="true" visivel="F.TEM_EXPERIENCIA == 1"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [pDataAss#d ''de'' mmmm ''de'' yyyy].</texto></filha>
      <filha altura="4" visivel="F.TEM_EXPERIENCIA == 1"/>
      <filha altura="22" visivel="F.TEM_EXPERIENCIA == 1">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.EMPRESA]</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
      <filha altura="22" visivel="F.TEM_EXPERIENCIA == 1">
        <linha x="5" y="14" largura="80"/><linha x="105" y="14" largura="80"/>
        <texto x="5" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Testemunha</texto>
        <texto x="105" y="15" largura="80" altura="5" alinhamento="centro" quebra="false">Testemunha</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

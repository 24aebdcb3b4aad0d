-- The termination documents on the parent "Modelo Zorv.fr3": the termination
-- form ("fo_rescisao.fr3") and the discharge or homologation term
-- ("fo_rescisao_termo.fr3"), both over the work rows of
-- FO_SP_REL_TERMORESCICAO (earnings, deductions and the informative FGTS
-- amounts and fines by their codes, each row under the field code the
-- procedure gives it: a sub-field "66.1", blank for none) with the copies
-- asked; the conference form ("fo_rescisao_conferencia.fr3") over the
-- month's rows; and the FGTS guide ("fo_guia_grfc.fr3") over the
-- termination's FGTS bases, with the employer's LC 110/2001 contribution
-- apart from the fine where it was still due (FO_SP_CONTRIB_SOCIAL_RESCISAO);
-- its "Depósito" is what the fine stands on: the termination's deposits
-- (928) and, when there is a fine, the FGTS balance of the termination row.
-- The notice date prints only for a reason with a notice (its rules'
-- AVISO_INDENIZADO, either party's) or a notice worked: a dismissal for
-- cause or a death prints none.
-- The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as character
-- references). The form and the term print their title on each copy's page
-- themselves: they take no title band from the parent.
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_rescisao.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Termo de rescis&#227;o do contrato de trabalho">
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="id_Rescisao" tipo="inteiro"/>
    <variavel nome="id_Temp" tipo="inteiro"/>
    <variavel nome="QtdePagina" tipo="inteiro" valor="1"/>
    <variavel nome="VlrFgtsPensao" tipo="decimal"/>
  </variaveis>
  <conjuntos>
    <host nome="Empresa"/>
    <consulta nome="V"><sql>with recursive N (VIA) as (select 1 from RDB$DATABASE union all
select VIA + 1 from N where VIA &lt; :QtdePagina) select VIA from N</sql></consulta>
    <consulta nome="F"><sql>select F.FUNNOM, F.FUNADM, F.FUNCAT, R.DT_AFASTAMENTO, iif(R.AVP_TRABALHADO &gt; 0 or coalesce((select G.AVISO_INDENIZADO
from FO_MOTIVOS_REGRAS G where G.CODIGO = R.MOTIVO), 1) = 1, R.DT_AVISO_PREVIO, null) as DT_AVISO_PREVIO, R.DT_PROJECAO,
R.DT_PAGAMENTO, R.MOTIVO, M.DESCRICAO, R.AVP_INDENIZADO, R.AVP_TRABALHADO, R.SALDO_FGTS
from FO_FUNCIONARIOS_RESC R join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO
left join FO_MOTIVOS_DESLIGAMENTO M on M.CODIGO = R.MOTIVO where R.ID_RESCISAO = :id_Rescisao</sql></consulta>
    <consulta nome="C" mestre="V"><sql>select CAMPO, ID_PRODCOD, NOME, VALOR from FO_TEMP_RESCISAO
where ID_TEMP = :id_Temp and TIPO = ''C'' order by ID_SEQ</sql></consulta>
    <consulta nome="D" mestre="V"><sql>select CAMPO, ID_PRODCOD, NOME, VALOR from FO_TEMP_RESCISAO
where ID_TEMP = :id_Temp and TIPO = ''D'' order by ID_SEQ</sql></consulta>
    <consulta nome="I" mestre="V"><sql>select CAMPO, ID_PRODCOD, NOME, VALOR from FO_TEMP_RESCISAO
where ID_TEMP = :id_Temp and TIPO = ''I'' order by ID_SEQ</sql></consulta>
    <consulta nome="T" mestre="V"><sql>select coalesce(sum(iif(TIPO = ''C'', VALOR, 0)), 0) as BRUTO,
coalesce(sum(iif(TIPO = ''D'', VALOR, 0)), 0) as DEDUCOES,
coalesce(sum(iif(TIPO = ''C'', VALOR, 0)), 0) - coalesce(sum(iif(TIPO = ''D'', VALOR, 0)), 0) as LIQUIDO
from FO_TEMP_RESCISAO where ID_TEMP = :id_Temp</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <dados conjunto="V" altura="32" novaPagina="true">
        <texto x="0" y="0" largura="190" altura="6" tamanho="11" negrito="true" alinhamento="centro" quebra="false">[Titulo1]</texto>
        <retangulo x="0" y="7" largura="190" altura="12"/>
        <texto x="1" y="7.5" largura="120" altura="5" negrito="true" quebra="false">Empregador: [Empresa.NOME_FILIAL]</texto>
        <texto x="121" y="7.5" largura="68" altura="5" alinhamento="direita" quebra="false">CNPJ/CPF: [Empresa.CNPJ_CPF]</texto>
        <texto x="1" y="13" largura="120" altura="5" negrito="true" quebra="false">Empregado: [F.FUNNOM]</texto>
        <texto x="121" y="13" largura="68" altura="5" alinhamento="direita" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
        <retangulo x="0" y="19" largura="190" altura="12"/>
        <texto x="1" y="19.5" largura="188" altura="5" quebra="false">Causa do afastamento: [F.MOTIVO#00] - [F.DESCRICAO]</texto>
        <texto x="1" y="25" largura="62" altura="5" quebra="false">Aviso pr&#233;vio: [F.DT_AVISO_PREVIO#dd/mm/yyyy]</texto>
        <texto x="64" y="25" largura="62" altura="5" quebra="false">Afastamento: [F.DT_AFASTAMENTO#dd/mm/yyyy]</texto>
        <texto x="127" y="25" largura="62" altura="5" quebra="false">Pagamento: [F.DT_PAGAMENTO#dd/mm/yyyy]</texto>
      <dados conjunto="C" altura="4.5">
        <total nome="TotC" expressao="C.VALOR"/>
        <cabecalho altura="6">
          <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
          <texto x="1" y="1" largura="188" altura="4" negrito="true" quebra="false">Verbas rescis&#243;rias</texto>
        </cabecalho>
        <texto x="1" y="0" largura="14" altura="4.5" quebra="false">[C.CAMPO]</texto>
        <texto x="16" y="0" largura="14" altura="4.5" quebra="false">[C.ID_PRODCOD]</texto>
        <texto x="31" y="0" largura="120" altura="4.5" quebra="false">[C.NOME]</texto>
        <texto x="150" y="0" largura="39" altura="4.5" alinhamento="direita" quebra="false">[C.VALOR#,0.00]</texto>
        <rodape altura="6">
          <linha x="0" y="0.5" largura="190" espessura="0.3"/>
          <texto x="31" y="1" largura="100" altura="4.5" negrito="true" quebra="false">Total</texto>
          <texto x="150" y="1" largura="39" altura="4.5" negrito="true" alinhamento="direita" quebra="false">[TotC#,0.00]</texto>
        </rodape>
      </dados>
      <dados conjunto="D" altura="4.5">
        <total nome="TotD" expressao="D.VALOR"/>
        <cabecalho altura="6">
          <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
          <texto x="1" y="1" largura="188" altura="4" negrito="true" quebra="false">Dedu&#231;&#245;es</texto>
        </cabecalho>
        <texto x="1" y="0" largura="14" altura="4.5" quebra="false">[D.CAMPO]</texto>
        <texto x="16" y="0" largura="14" altura="4.5" quebra="false">[D.ID_PRODCOD]</texto>
        <texto x="31" y="0" largura="120" altura="4.5" quebra="false">[D.NOME]</texto>
        <texto x="150" y="0" largura="39" altura="4.5" alinhamento="direita" quebra="false">[D.VALOR#,0.00]</texto>
        <rodape altura="6">
          <linha x="0" y="0.5" largura="190" espessura="0.3"/>
          <texto x="31" y="1" largura="100" altura="4.5" negrito="true" quebra="false">Total</texto>
          <texto x="150" y="1" largura="39" altura="4.5" negrito="true" alinhamento="direita" quebra="false">[TotD#,0.00]</texto>
        </rodape>
      </dados>
      <dados conjunto="I" altura="4.5">
        <total nome="TotI" expressao="I.VALOR"/>
        <cabecalho altura="6">
          <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
          <texto x="1" y="1" largura="188" altura="4" negrito="true" quebra="false">FGTS e multas (informativo)</texto>
        </cabecalho>
        <texto x="1" y="0" largura="14" altura="4.5" quebra="false">[I.CAMPO]</texto>
        <texto x="16" y="0" largura="14" altura="4.5" quebra="false">[I.ID_PRODCOD]</texto>
        <texto x="31" y="0" largura="120" altura="4.5" quebra="false">[I.NOME]</texto>
        <texto x="150" y="0" largura="39" altura="4.5" alinhamento="direita" quebra="false">[I.VALOR#,0.00]</texto>
        <rodape altura="6">
          <linha x="0" y="0.5" largura="190" espessura="0.3"/>
          <texto x="31" y="1" largura="100" altura="4.5" negrito="true" quebra="false">Total</texto>
          <texto x="150" y="1" largura="39" altura="4.5" negrito="true" alinhamento="direita" quebra="false">[TotI#,0.00]</texto>
        </rodape>
      </dados>
      <dados conjunto="T" altura="12">
        <retangulo x="0" y="1" largura="190" altura="6"/>
        <texto x="1" y="1.5" largura="60" altura="5" negrito="true" quebra="false">Bruto: [T.BRUTO#,0.00]</texto>
        <texto x="63" y="1.5" largura="60" altura="5" negrito="true" quebra="false">Dedu&#231;&#245;es: [T.DEDUCOES#,0.00]</texto>
        <texto x="125" y="1.5" largura="64" altura="5" negrito="true" alinhamento="direita" quebra="false">L&#237;quido: [T.LIQUIDO#,0.00]</texto>
        <texto x="1" y="7.5" largura="188" altura="4.5" quebra="false">Pens&#227;o aliment&#237;cia (%) sobre o saque do FGTS: [VlrFgtsPensao#,0.00]</texto>
      </dados>
      <filha altura="22">
        <linha x="10" y="16" largura="75" espessura="0.3"/>
        <linha x="105" y="16" largura="75" espessura="0.3"/>
        <texto x="10" y="17" largura="75" altura="4.5" alinhamento="centro" quebra="false">Empregador</texto>
        <texto x="105" y="17" largura="75" altura="4.5" alinhamento="centro" quebra="false">Empregado</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-06-01', TIME '08:00:00', 0);

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_rescisao_termo.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Termo de quita&#231;&#227;o ou de homologa&#231;&#227;o da rescis&#227;o">
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="id_Rescisao" tipo="inteiro"/>
    <variavel nome="id_Temp" tipo="inteiro"/>
    <variavel nome="QtdePagina" tipo="inteiro" valor="1"/>
    <variavel nome="VlrFgtsPensao" tipo="decimal"/>
    <variavel nome="id_termoquitacao" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <host nome="Empresa"/>
    <consulta nome="V"><sql>with recursive N (VIA) as (select 1 from RDB$DATABASE union all
select VIA + 1 from N where VIA &lt; :QtdePagina) select VIA from N</sql></consulta>
    <consulta nome="F"><sql>select F.FUNNOM, F.FUNADM, F.FUNCAT, R.DT_AFASTAMENTO, iif(R.AVP_TRABALHADO &gt; 0 or coalesce((select G.AVISO_INDENIZADO
from FO_MOTIVOS_REGRAS G where G.CODIGO = R.MOTIVO), 1) = 1, R.DT_AVISO_PREVIO, null) as DT_AVISO_PREVIO, R.DT_PROJECAO,
R.DT_PAGAMENTO, R.MOTIVO, M.DESCRICAO, R.AVP_INDENIZADO, R.AVP_TRABALHADO, R.SALDO_FGTS
from FO_FUNCIONARIOS_RESC R join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO
left join FO_MOTIVOS_DESLIGAMENTO M on M.CODIGO = R.MOTIVO where R.ID_RESCISAO = :id_Rescisao</sql></consulta>
    <consulta nome="C" mestre="V"><sql>select CAMPO, ID_PRODCOD, NOME, VALOR from FO_TEMP_RESCISAO
where ID_TEMP = :id_Temp and TIPO = ''C'' order by ID_SEQ</sql></consulta>
    <consulta nome="D" mestre="V"><sql>select CAMPO, ID_PRODCOD, NOME, VALOR from FO_TEMP_RESCISAO
where ID_TEMP = :id_Temp and TIPO = ''D'' order by ID_SEQ</sql></consulta>
    <consulta nome="I" mestre="V"><sql>select CAMPO, ID_PRODCOD, NOME, VALOR from FO_TEMP_RESCISAO
where ID_TEMP = :id_Temp and TIPO = ''I'' order by ID_SEQ</sql></consulta>
    <consulta nome="T" mestre="V"><sql>select coalesce(sum(iif(TIPO = ''C'', VALOR, 0)), 0) as BRUTO,
coalesce(sum(iif(TIPO = ''D'', VALOR, 0)), 0) as DEDUCOES,
coalesce(sum(iif(TIPO = ''C'', VALOR, 0)), 0) - coalesce(sum(iif(TIPO = ''D'', VALOR, 0)), 0) as LIQUIDO
from FO_TEMP_RESCISAO where ID_TEMP = :id_Temp</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <dados conjunto="V" altura="32" novaPagina="true">
        <texto x="0" y="0" largura="190" altura="6" tamanho="11" negrito="true" alinhamento="centro" quebra="false">[Titulo1]</texto>
        <retangulo x="0" y="7" largura="190" altura="12"/>
        <texto x="1" y="7.5" largura="120" altura="5" negrito="true" quebra="false">Empregador: [Empresa.NOME_FILIAL]</texto>
        <texto x="121" y="7.5" largura="68" altura="5" alinhamento="direita" quebra="false">CNPJ/CPF: [Empresa.CNPJ_CPF]</texto>
        <texto x="1" y="13" largura="120" altura="5" negrito="true" quebra="false">Empregado: [F.FUNNOM]</texto>
        <texto x="121" y="13" largura="68" altura="5" alinhamento="direita" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
        <retangulo x="0" y="19" largura="190" altura="12"/>
        <texto x="1" y="19.5" largura="188" altura="5" quebra="false">Causa do afastamento: [F.MOTIVO#00] - [F.DESCRICAO]</texto>
        <texto x="1" y="25" largura="62" altura="5" quebra="false">Aviso pr&#233;vio: [F.DT_AVISO_PREVIO#dd/mm/yyyy]</texto>
        <texto x="64" y="25" largura="62" altura="5" quebra="false">Afastamento: [F.DT_AFASTAMENTO#dd/mm/yyyy]</texto>
        <texto x="127" y="25" largura="62" altura="5" quebra="false">Pagamento: [F.DT_PAGAMENTO#dd/mm/yyyy]</texto>
      <dados conjunto="C" altura="4.5">
        <total nome="TotC" expressao="C.VALOR"/>
        <cabecalho altura="6">
          <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
          <texto x="1" y="1" largura="188" altura="4" negrito="true" quebra="false">Verbas rescis&#243;rias</texto>
        </cabecalho>
        <texto x="1" y="0" largura="14" altura="4.5" quebra="false">[C.CAMPO]</texto>
        <texto x="16" y="0" largura="14" altura="4.5" quebra="false">[C.ID_PRODCOD]</texto>
        <texto x="31" y="0" largura="120" altura="4.5" quebra="false">[C.NOME]</texto>
        <texto x="150" y="0" largura="39" altura="4.5" alinhamento="direita" quebra="false">[C.VALOR#,0.00]</texto>
        <rodape altura="6">
          <linha x="0" y="0.5" largura="190" espessura="0.3"/>
          <texto x="31" y="1" largura="100" altura="4.5" negrito="true" quebra="false">Total</texto>
          <texto x="150" y="1" largura="39" altura="4.5" negrito="true" alinhamento="direita" quebra="false">[TotC#,0.00]</texto>
        </rodape>
      </dados>
      <dados conjunto="D" altura="4.5">
        <total nome="TotD" expressao="D.VALOR"/>
        <cabecalho altura="6">
          <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
          <texto x="1" y="1" largura="188" altura="4" negrito="true" quebra="false">Dedu&#231;&#245;es</texto>
        </cabecalho>
        <texto x="1" y="0" largura="14" altura="4.5" quebra="false">[D.CAMPO]</texto>
        <texto x="16" y="0" largura="14" altura="4.5" quebra="false">[D.ID_PRODCOD]</texto>
        <texto x="31" y="0" largura="120" altura="4.5" quebra="false">[D.NOME]</texto>
        <texto x="150" y="0" largura="39" altura="4.5" alinhamento="direita" quebra="false">[D.VALOR#,0.00]</texto>
        <rodape altura="6">
          <linha x="0" y="0.5" largura="190" espessura="0.3"/>
          <texto x="31" y="1" largura="100" altura="4.5" negrito="true" quebra="false">Total</texto>
          <texto x="150" y="1" largura="39" altura="4.5" negrito="true" alinhamento="direita" quebra="false">[TotD#,0.00]</texto>
        </rodape>
      </dados>
      <dados conjunto="I" altura="4.5">
        <total nome="TotI" expressao="I.VALOR"/>
        <cabecalho altura="6">
          <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
          <texto x="1" y="1" largura="188" altura="4" negrito="true" quebra="false">FGTS e multas (informativo)</texto>
        </cabecalho>
        <texto x="1" y="0" largura="14" altura="4.5" quebra="false">[I.CAMPO]</texto>
        <texto x="16" y="0" largura="14" altura="4.5" quebra="false">[I.ID_PRODCOD]</texto>
        <texto x="31" y="0" largura="120" altura="4.5" quebra="false">[I.NOME]</texto>
        <texto x="150" y="0" largura="39" altura="4.5" alinhamento="direita" quebra="false">[I.VALOR#,0.00]</texto>
        <rodape altura="6">
          <linha x="0" y="0.5" largura="190" espessura="0.3"/>
          <texto x="31" y="1" largura="100" altura="4.5" negrito="true" quebra="false">Total</texto>
          <texto x="150" y="1" largura="39" altura="4.5" negrito="true" alinhamento="direita" quebra="false">[TotI#,0.00]</texto>
        </rodape>
      </dados>
      <dados conjunto="T" altura="18">
        <retangulo x="0" y="1" largura="190" altura="6"/>
        <texto x="1" y="1.5" largura="60" altura="5" negrito="true" quebra="false">Bruto: [T.BRUTO#,0.00]</texto>
        <texto x="63" y="1.5" largura="60" altura="5" negrito="true" quebra="false">Dedu&#231;&#245;es: [T.DEDUCOES#,0.00]</texto>
        <texto x="125" y="1.5" largura="64" altura="5" negrito="true" alinhamento="direita" quebra="false">L&#237;quido: [T.LIQUIDO#,0.00]</texto>
        <texto x="1" y="7.5" largura="188" altura="4.5" quebra="false">Pens&#227;o aliment&#237;cia (%) sobre o saque do FGTS: [VlrFgtsPensao#,0.00]</texto>
        <texto x="1" y="12.5" largura="188" altura="5" negrito="true" quebra="false" visivel="id_termoquitacao == 1">Termo de quita&#231;&#227;o de rescis&#227;o do contrato de trabalho</texto>
        <texto x="1" y="12.5" largura="188" altura="5" negrito="true" quebra="false" visivel="id_termoquitacao != 1">Termo de homologa&#231;&#227;o de rescis&#227;o do contrato de trabalho</texto>
      </dados>
      <filha altura="22">
        <linha x="10" y="16" largura="75" espessura="0.3"/>
        <linha x="105" y="16" largura="75" espessura="0.3"/>
        <texto x="10" y="17" largura="75" altura="4.5" alinhamento="centro" quebra="false">Empregador</texto>
        <texto x="105" y="17" largura="75" altura="4.5" alinhamento="centro" quebra="false">Empregado</texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-06-01', TIME '08:00:00', 0);

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_rescisao_conferencia.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Confer&#234;ncia da rescis&#227;o">
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="id_funcionario" tipo="inteiro"/>
    <variavel nome="Mes" tipo="inteiro"/>
    <variavel nome="Ano" tipo="inteiro"/>
    <variavel nome="id_Rescisao" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <host nome="Empresa"/>
    <consulta nome="F"><sql>select F.FUNNOM, F.FUNADM, F.FUNCAT, R.DT_AFASTAMENTO, iif(R.AVP_TRABALHADO &gt; 0 or coalesce((select G.AVISO_INDENIZADO
from FO_MOTIVOS_REGRAS G where G.CODIGO = R.MOTIVO), 1) = 1, R.DT_AVISO_PREVIO, null) as DT_AVISO_PREVIO, R.DT_PROJECAO,
R.DT_PAGAMENTO, R.MOTIVO, M.DESCRICAO, R.AVP_INDENIZADO, R.AVP_TRABALHADO, R.SALDO_FGTS
from FO_FUNCIONARIOS_RESC R join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO
left join FO_MOTIVOS_DESLIGAMENTO M on M.CODIGO = R.MOTIVO where R.ID_RESCISAO = :id_Rescisao</sql></consulta>
    <consulta nome="E"><sql>select C.PROCOD, E.PRONOM, C.REFERENCIA, C.VALOR, trim(E.TIPO) as TIPO
from FO_EVENTOS_CALCULADOS C join FO_EVENTOS E on E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
where C.ID_FUNCIONARIO = :id_funcionario and C.ANO = :Ano and C.MES = :Mes and C.MOVIMENTO = 1 and C.VALOR &lt;&gt; 0
order by C.PROCOD</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="32">
        <texto x="0" y="0" largura="190" altura="6" tamanho="11" negrito="true" alinhamento="centro" quebra="false">[Titulo1]</texto>
        <retangulo x="0" y="7" largura="190" altura="12"/>
        <texto x="1" y="7.5" largura="120" altura="5" negrito="true" quebra="false">Empregador: [Empresa.NOME_FILIAL]</texto>
        <texto x="121" y="7.5" largura="68" altura="5" alinhamento="direita" quebra="false">CNPJ/CPF: [Empresa.CNPJ_CPF]</texto>
        <texto x="1" y="13" largura="120" altura="5" negrito="true" quebra="false">Empregado: [F.FUNNOM]</texto>
        <texto x="121" y="13" largura="68" altura="5" alinhamento="direita" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
        <retangulo x="0" y="19" largura="190" altura="12"/>
        <texto x="1" y="19.5" largura="188" altura="5" quebra="false">Causa do afastamento: [F.MOTIVO#00] - [F.DESCRICAO]</texto>
        <texto x="1" y="25" largura="62" altura="5" quebra="false">Aviso pr&#233;vio: [F.DT_AVISO_PREVIO#dd/mm/yyyy]</texto>
        <texto x="64" y="25" largura="62" altura="5" quebra="false">Afastamento: [F.DT_AFASTAMENTO#dd/mm/yyyy]</texto>
        <texto x="127" y="25" largura="62" altura="5" quebra="false">Pagamento: [F.DT_PAGAMENTO#dd/mm/yyyy]</texto>
    </titulo>
    <dados conjunto="E" altura="4.5">
      <cabecalho altura="6" reimprime="true">
        <retangulo x="0" y="0.5" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="1" y="1" largura="14" altura="4" negrito="true" quebra="false">C&#243;d.</texto>
        <texto x="16" y="1" largura="100" altura="4" negrito="true" quebra="false">Rubrica</texto>
        <texto x="117" y="1" largura="12" altura="4" negrito="true" quebra="false">Tipo</texto>
        <texto x="130" y="1" largura="25" altura="4" negrito="true" alinhamento="direita" quebra="false">Refer&#234;ncia</texto>
        <texto x="156" y="1" largura="33" altura="4" negrito="true" alinhamento="direita" quebra="false">Valor</texto>
      </cabecalho>
      <texto x="1" y="0" largura="14" altura="4.5" quebra="false">[E.PROCOD]</texto>
      <texto x="16" y="0" largura="100" altura="4.5" quebra="false">[E.PRONOM]</texto>
      <texto x="117" y="0" largura="12" altura="4.5" quebra="false">[E.TIPO]</texto>
      <texto x="130" y="0" largura="25" altura="4.5" alinhamento="direita" quebra="false">[E.REFERENCIA#,0.00]</texto>
      <texto x="156" y="0" largura="33" altura="4.5" alinhamento="direita" quebra="false">[E.VALOR#,0.00]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-06-01', TIME '08:00:00', 0);

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_guia_grfc.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Guia de recolhimento rescis&#243;rio do FGTS">
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="id_funcionario" tipo="inteiro"/>
    <variavel nome="in_mes" tipo="inteiro"/>
    <variavel nome="in_ano" tipo="inteiro"/>
    <variavel nome="datamov" tipo="texto"/>
    <variavel nome="datarel" tipo="texto"/>
    <variavel nome="aviso" tipo="inteiro"/>
    <variavel nome="codigo" tipo="texto"/>
    <variavel nome="categoria" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <host nome="Empresa"/>
    <consulta nome="F"><sql>select FUNNOM, FUNADM, FUNPIS from FO_FUNCIONARIOS where ID_FUNCIONARIO = :id_funcionario</sql></consulta>
    <consulta nome="B"><sql>select
coalesce(sum(iif(PROCOD = 926, VALOR, 0)), 0) as MES_RESCISAO,
coalesce(sum(iif(PROCOD = 927, VALOR, 0)), 0) as AVISO,
coalesce(sum(iif(PROCOD = 928, VALOR, 0)), 0)
+ iif(coalesce(sum(iif(PROCOD = 933, VALOR, 0)), 0) &gt; 0, coalesce((select first 1 R.SALDO_FGTS
from FO_FUNCIONARIOS_RESC R where R.ID_FUNCIONARIO = :id_funcionario and coalesce(R.COMPLEMENTAR, 0) = 0
and extract(year from R.DT_AFASTAMENTO) = :in_ano and extract(month from R.DT_AFASTAMENTO) = :in_mes
order by R.ID_RESCISAO desc), 0), 0) as DEPOSITO,
coalesce(sum(iif(PROCOD = 933, VALOR, 0)), 0) as MULTA,
(select OUT_VALOR from FO_SP_CONTRIB_SOCIAL_RESCISAO(:id_funcionario, :in_ano, :in_mes)) as CONTRIBUICAO,
coalesce(sum(iif(PROCOD = 934, VALOR, 0)), 0)
+ (select OUT_VALOR from FO_SP_CONTRIB_SOCIAL_RESCISAO(:id_funcionario, :in_ano, :in_mes)) as TOTAL
from FO_EVENTOS_CALCULADOS where ID_FUNCIONARIO = :id_funcionario and ANO = :in_ano and MES = :in_mes
and MOVIMENTO = 1</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="80">
      <texto x="0" y="0" largura="190" altura="6" tamanho="11" negrito="true" alinhamento="centro" quebra="false">[Titulo1]</texto>
      <retangulo x="0" y="7" largura="190" altura="12"/>
      <texto x="1" y="7.5" largura="120" altura="5" negrito="true" quebra="false">Empregador: [Empresa.NOME_FILIAL]</texto>
      <texto x="121" y="7.5" largura="68" altura="5" alinhamento="direita" quebra="false">CNPJ/CPF: [Empresa.CNPJ_CPF]</texto>
      <texto x="1" y="13" largura="120" altura="5" negrito="true" quebra="false">Trabalhador: [F.FUNNOM]</texto>
      <texto x="121" y="13" largura="68" altura="5" alinhamento="direita" quebra="false">PIS: [F.FUNPIS]</texto>
      <retangulo x="0" y="19" largura="190" altura="12"/>
      <texto x="1" y="19.5" largura="62" altura="5" quebra="false">Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto>
      <texto x="64" y="19.5" largura="62" altura="5" quebra="false">Movimenta&#231;&#227;o: [datamov]</texto>
      <texto x="127" y="19.5" largura="62" altura="5" quebra="false">C&#243;digo: [codigo]</texto>
      <texto x="1" y="25" largura="62" altura="5" quebra="false">Categoria: [categoria]</texto>
      <texto x="64" y="25" largura="62" altura="5" quebra="false">Aviso pr&#233;vio: [aviso]</texto>
      <texto x="127" y="25" largura="62" altura="5" quebra="false">Recolhimento: [datarel]</texto>
      <retangulo x="0" y="32" largura="190" altura="38"/>
      <texto x="1" y="33" largura="130" altura="5" quebra="false">Remunera&#231;&#227;o do m&#234;s da rescis&#227;o</texto>
      <texto x="150" y="33" largura="39" altura="5" alinhamento="direita" quebra="false">[B.MES_RESCISAO#,0.00]</texto>
      <texto x="1" y="39" largura="130" altura="5" quebra="false">Aviso pr&#233;vio indenizado</texto>
      <texto x="150" y="39" largura="39" altura="5" alinhamento="direita" quebra="false">[B.AVISO#,0.00]</texto>
      <texto x="1" y="45" largura="130" altura="5" quebra="false">Dep&#243;sito</texto>
      <texto x="150" y="45" largura="39" altura="5" alinhamento="direita" quebra="false">[B.DEPOSITO#,0.00]</texto>
      <texto x="1" y="51" largura="130" altura="5" quebra="false">Multa rescis&#243;ria</texto>
      <texto x="150" y="51" largura="39" altura="5" alinhamento="direita" quebra="false">[B.MULTA#,0.00]</texto>
      <texto x="1" y="57" largura="130" altura="5" quebra="false" visivel="B.CONTRIBUICAO &gt; 0">Contribui&#231;&#227;o social (LC 110/2001)</texto>
      <texto x="150" y="57" largura="39" altura="5" alinhamento="direita" quebra="false" visivel="B.CONTRIBUICAO &gt; 0">[B.CONTRIBUICAO#,0.00]</texto>
      <texto x="1" y="63" largura="130" altura="5" negrito="true" quebra="false">Total a recolher</texto>
      <texto x="150" y="63" largura="39" altura="5" negrito="true" alinhamento="direita" quebra="false">[B.TOTAL#,0.00]</texto>
    </titulo>
  </bandas>
</relatorio>
', 0, DATE '2024-06-01', TIME '08:00:00', 0);

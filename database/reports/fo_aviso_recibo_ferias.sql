-- The vacation documents the calculation screen prints ("Imprimir" of the
-- vacation tab), both children of "Modelo Zorv.fr3":
--   "fo_aviso_recibo_ferias.fr3": the vacation notice and receipt;
--   "fo_aviso_recibo_abono.fr3": the notice and receipt of the days sold.
-- The screen sets impressao ("P" notice, "R" receipt, "A" both), the dates,
-- the days, the texts of the dates in full (dataaviso, datarecibo) and the
-- net amount in words (valorextenso); the receipt rows come from
-- FO_SP_REL_AVISO_FERIAS (tipoAviso 0 vacation, 1 days sold). The text is
-- the XML of reports/relatorio.xsd in ASCII (accents as character
-- references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_aviso_recibo_ferias.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Aviso e recibo de f&#233;rias">
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="Titulo2" tipo="texto"/>
    <variavel nome="id_Funcionario" tipo="inteiro"/>
    <variavel nome="dtdepar" tipo="data"/>
    <variavel nome="dtaquisini" tipo="data"/>
    <variavel nome="dtaquisfim" tipo="data"/>
    <variavel nome="dtferiasini" tipo="data"/>
    <variavel nome="dtferiasfim" tipo="data"/>
    <variavel nome="dtferiastra" tipo="data"/>
    <variavel nome="dtferiaspag" tipo="data"/>
    <variavel nome="dataaviso" tipo="texto"/>
    <variavel nome="datarecibo" tipo="texto"/>
    <variavel nome="dias" tipo="inteiro"/>
    <variavel nome="abono" tipo="inteiro"/>
    <variavel nome="valorextenso" tipo="texto"/>
    <variavel nome="ano" tipo="inteiro"/>
    <variavel nome="mes" tipo="inteiro"/>
    <variavel nome="tipoAviso" tipo="inteiro"/>
    <variavel nome="impressao" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNCTP, F.FUNSER, F.FUNUFC, F.FUNMAT, F.FUNADM,
  coalesce(FN.OUT_FUNCAO, '''') as FUNCAO, FI.NOME_FILIAL, FI.CNPJ_CPF, coalesce(M.NOME, '''') as MUNICIPIO,
  FI.UF as UF_FILIAL, E.NOME as EMPRESA
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = F.ID_EMPRESA
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
left join FO_SEL_FUNCAO(F.ID_FUNCIONARIO, :dtdepar) FN on 1 = 1
where F.ID_FUNCIONARIO = :id_Funcionario</sql></consulta>
    <consulta nome="R" mestre="F"><sql>select OUT_PROCOD, OUT_NOME, OUT_REFER, OUT_VLRPROV, OUT_VLRDESC
from FO_SP_REL_AVISO_FERIAS(:id_Funcionario, :mes, :ano, :tipoAviso)
where OUT_PROCOD &lt; 903 and cast(:impressao as varchar(1)) &lt;&gt; ''P''</sql></consulta>
    <consulta nome="T"><sql>select
  coalesce(sum(iif(OUT_PROCOD = 903, OUT_VLRPROV, 0)), 0) as PROVENTOS,
  coalesce(sum(iif(OUT_PROCOD = 904, OUT_VLRDESC, 0)), 0) as DESCONTOS,
  coalesce(sum(iif(OUT_PROCOD = 905, OUT_VLRPROV, 0)), 0) as LIQUIDO
from FO_SP_REL_AVISO_FERIAS(:id_Funcionario, :mes, :ano, :tipoAviso)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="centro" negrito="true">AVISO</texto></filha>
      <filha altura="4" visivel="impressao != ''R''"/>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empregador: [F.EMPRESA] - [F.NOME_FILIAL] - CNPJ/CPF: [F.CNPJ_CPF]</texto></filha>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empregado(a): [F.FUNNOM] - Registro: [F.FUNMAT] - Fun&#231;&#227;o: [F.FUNCAO]</texto></filha>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">CTPS: [F.FUNCTP] s&#233;rie [F.FUNSER]-[F.FUNUFC] - Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto></filha>
      <filha altura="4" visivel="impressao != ''R''"/>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Comunicamos que, de acordo com a legisla&#231;&#227;o em vigor, suas f&#233;rias relativas ao per&#237;odo aquisitivo de [dtaquisini#dd/mm/yyyy] a [dtaquisfim#dd/mm/yyyy] ser&#227;o concedidas por [dias] dias, de [dtferiasini#dd/mm/yyyy] a [dtferiasfim#dd/mm/yyyy], devendo V.Sa. retornar ao trabalho em [dtferiastra#dd/mm/yyyy].</texto></filha>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">O pagamento das f&#233;rias ser&#225; efetuado em [dtferiaspag#dd/mm/yyyy].</texto></filha>
      <filha altura="4" visivel="impressao != ''R''"/>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [dataaviso].</texto></filha>
      <filha altura="20" visivel="impressao != ''R''">
        <linha x="5" y="12" largura="80"/><linha x="105" y="12" largura="80"/>
        <texto x="5" y="13" largura="80" altura="5" alinhamento="centro" quebra="false">[F.EMPRESA]</texto>
        <texto x="105" y="13" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
      <filha altura="8" visivel="impressao == ''A''"/>
      <dados conjunto="R" altura="5">
        <cabecalho altura="21">
          <texto x="0" y="0" largura="190" altura="5" alinhamento="centro" negrito="true">RECIBO</texto>
          <texto x="0" y="6" largura="190" altura="5" quebra="false">Empregado(a): [F.FUNNOM] - Registro: [F.FUNMAT]</texto>
          <texto x="0" y="11" largura="190" altura="5" quebra="false">Per&#237;odo aquisitivo: [dtaquisini#dd/mm/yyyy] a [dtaquisfim#dd/mm/yyyy] - Gozo: [dtferiasini#dd/mm/yyyy] a [dtferiasfim#dd/mm/yyyy]</texto>
          <texto x="0" y="16" largura="15" altura="5" negrito="true" borda="base">C&#243;d.</texto>
          <texto x="15" y="16" largura="95" altura="5" negrito="true" borda="base">Descri&#231;&#227;o</texto>
          <texto x="110" y="16" largura="20" altura="5" negrito="true" borda="base" alinhamento="direita">Ref.</texto>
          <texto x="130" y="16" largura="30" altura="5" negrito="true" borda="base" alinhamento="direita">Proventos</texto>
          <texto x="160" y="16" largura="30" altura="5" negrito="true" borda="base" alinhamento="direita">Descontos</texto>
        </cabecalho>
        <texto x="0" y="0" largura="15" altura="5" quebra="false">[R.OUT_PROCOD]</texto>
        <texto x="15" y="0" largura="95" altura="5" quebra="false">[R.OUT_NOME]</texto>
        <texto x="110" y="0" largura="20" altura="5" alinhamento="direita" ocultaZeros="true">[R.OUT_REFER#,0.00]</texto>
        <texto x="130" y="0" largura="30" altura="5" alinhamento="direita" ocultaZeros="true">[R.OUT_VLRPROV#,0.00]</texto>
        <texto x="160" y="0" largura="30" altura="5" alinhamento="direita" ocultaZeros="true">[R.OUT_VLRDESC#,0.00]</texto>
        <rodape altura="62">
          <texto x="80" y="1" largura="50" altura="5" negrito="true" borda="topo">Totais</texto>
          <texto x="130" y="1" largura="30" altura="5" alinhamento="direita" borda="topo">[T.PROVENTOS#,0.00]</texto>
          <texto x="160" y="1" largura="30" altura="5" alinhamento="direita" borda="topo">[T.DESCONTOS#,0.00]</texto>
          <texto x="80" y="6" largura="50" altura="5" negrito="true">L&#237;quido</texto>
          <texto x="130" y="6" largura="30" altura="5" alinhamento="direita" negrito="true">[T.LIQUIDO#,0.00]</texto>
          <texto x="0" y="14" largura="190" altura="15" alinhamento="justificado">Recebi de [F.EMPRESA] a import&#226;ncia l&#237;quida de R$ [T.LIQUIDO#,0.00] [valorextenso], referente &#224;s minhas f&#233;rias de [dtferiasini#dd/mm/yyyy] a [dtferiasfim#dd/mm/yyyy], conforme o demonstrativo acima, do que dou plena e geral quita&#231;&#227;o.</texto>
          <texto x="0" y="32" largura="190" altura="5" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [datarecibo].</texto>
          <linha x="105" y="52" largura="80"/>
          <texto x="105" y="53" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
        </rodape>
      </dados>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_aviso_recibo_abono.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Aviso e recibo de abono de f&#233;rias">
  <variaveis>
    <variavel nome="Titulo1" tipo="texto"/>
    <variavel nome="Titulo2" tipo="texto"/>
    <variavel nome="id_Funcionario" tipo="inteiro"/>
    <variavel nome="dtdepar" tipo="data"/>
    <variavel nome="dtaquisini" tipo="data"/>
    <variavel nome="dtaquisfim" tipo="data"/>
    <variavel nome="dtferiasini" tipo="data"/>
    <variavel nome="dtferiasfim" tipo="data"/>
    <variavel nome="dtferiastra" tipo="data"/>
    <variavel nome="dtferiaspag" tipo="data"/>
    <variavel nome="dataaviso" tipo="texto"/>
    <variavel nome="datarecibo" tipo="texto"/>
    <variavel nome="dias" tipo="inteiro"/>
    <variavel nome="abono" tipo="inteiro"/>
    <variavel nome="valorextenso" tipo="texto"/>
    <variavel nome="ano" tipo="inteiro"/>
    <variavel nome="mes" tipo="inteiro"/>
    <variavel nome="tipoAviso" tipo="inteiro"/>
    <variavel nome="impressao" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select F.ID_FUNCIONARIO, F.FUNNOM, F.FUNCTP, F.FUNSER, F.FUNUFC, F.FUNMAT, F.FUNADM,
  coalesce(FN.OUT_FUNCAO, '''') as FUNCAO, FI.NOME_FILIAL, FI.CNPJ_CPF, coalesce(M.NOME, '''') as MUNICIPIO,
  FI.UF as UF_FILIAL, E.NOME as EMPRESA
from FO_FUNCIONARIOS F
join FILIAIS FI on FI.ID_FILIAL = F.ID_FILIAL
join EMPRESAS E on E.ID_EMPRESA = F.ID_EMPRESA
left join MUNICIPIOS M on M.CMUCOD = FI.COD_MUNICIPIO
left join FO_SEL_FUNCAO(F.ID_FUNCIONARIO, :dtdepar) FN on 1 = 1
where F.ID_FUNCIONARIO = :id_Funcionario</sql></consulta>
    <consulta nome="R" mestre="F"><sql>select OUT_PROCOD, OUT_NOME, OUT_REFER, OUT_VLRPROV, OUT_VLRDESC
from FO_SP_REL_AVISO_FERIAS(:id_Funcionario, :mes, :ano, :tipoAviso)
where OUT_PROCOD &lt; 903 and cast(:impressao as varchar(1)) &lt;&gt; ''P''</sql></consulta>
    <consulta nome="T"><sql>select
  coalesce(sum(iif(OUT_PROCOD = 903, OUT_VLRPROV, 0)), 0) as PROVENTOS,
  coalesce(sum(iif(OUT_PROCOD = 904, OUT_VLRDESC, 0)), 0) as DESCONTOS,
  coalesce(sum(iif(OUT_PROCOD = 905, OUT_VLRPROV, 0)), 0) as LIQUIDO
from FO_SP_REL_AVISO_FERIAS(:id_Funcionario, :mes, :ano, :tipoAviso)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="centro" negrito="true">AVISO</texto></filha>
      <filha altura="4" visivel="impressao != ''R''"/>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empregador: [F.EMPRESA] - [F.NOME_FILIAL] - CNPJ/CPF: [F.CNPJ_CPF]</texto></filha>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Empregado(a): [F.FUNNOM] - Registro: [F.FUNMAT] - Fun&#231;&#227;o: [F.FUNCAO]</texto></filha>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">CTPS: [F.FUNCTP] s&#233;rie [F.FUNSER]-[F.FUNUFC] - Admiss&#227;o: [F.FUNADM#dd/mm/yyyy]</texto></filha>
      <filha altura="4" visivel="impressao != ''R''"/>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">Comunicamos que, a seu pedido, [abono] dias das f&#233;rias relativas ao per&#237;odo aquisitivo de [dtaquisini#dd/mm/yyyy] a [dtaquisfim#dd/mm/yyyy] ser&#227;o convertidos em abono pecuni&#225;rio, com o respectivo ter&#231;o constitucional.</texto></filha>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado">O pagamento do abono ser&#225; efetuado em [dtferiaspag#dd/mm/yyyy].</texto></filha>
      <filha altura="4" visivel="impressao != ''R''"/>
      <filha altura="5" estica="true" visivel="impressao != ''R''"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [dataaviso].</texto></filha>
      <filha altura="20" visivel="impressao != ''R''">
        <linha x="5" y="12" largura="80"/><linha x="105" y="12" largura="80"/>
        <texto x="5" y="13" largura="80" altura="5" alinhamento="centro" quebra="false">[F.EMPRESA]</texto>
        <texto x="105" y="13" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
      </filha>
      <filha altura="8" visivel="impressao == ''A''"/>
      <dados conjunto="R" altura="5">
        <cabecalho altura="21">
          <texto x="0" y="0" largura="190" altura="5" alinhamento="centro" negrito="true">RECIBO</texto>
          <texto x="0" y="6" largura="190" altura="5" quebra="false">Empregado(a): [F.FUNNOM] - Registro: [F.FUNMAT]</texto>
          <texto x="0" y="11" largura="190" altura="5" quebra="false">Per&#237;odo aquisitivo: [dtaquisini#dd/mm/yyyy] a [dtaquisfim#dd/mm/yyyy] - Gozo: [dtferiasini#dd/mm/yyyy] a [dtferiasfim#dd/mm/yyyy]</texto>
          <texto x="0" y="16" largura="15" altura="5" negrito="true" borda="base">C&#243;d.</texto>
          <texto x="15" y="16" largura="95" altura="5" negrito="true" borda="base">Descri&#231;&#227;o</texto>
          <texto x="110" y="16" largura="20" altura="5" negrito="true" borda="base" alinhamento="direita">Ref.</texto>
          <texto x="130" y="16" largura="30" altura="5" negrito="true" borda="base" alinhamento="direita">Proventos</texto>
          <texto x="160" y="16" largura="30" altura="5" negrito="true" borda="base" alinhamento="direita">Descontos</texto>
        </cabecalho>
        <texto x="0" y="0" largura="15" altura="5" quebra="false">[R.OUT_PROCOD]</texto>
        <texto x="15" y="0" largura="95" altura="5" quebra="false">[R.OUT_NOME]</texto>
        <texto x="110" y="0" largura="20" altura="5" alinhamento="direita" ocultaZeros="true">[R.OUT_REFER#,0.00]</texto>
        <texto x="130" y="0" largura="30" altura="5" alinhamento="direita" ocultaZeros="true">[R.OUT_VLRPROV#,0.00]</texto>
        <texto x="160" y="0" largura="30" altura="5" alinhamento="direita" ocultaZeros="true">[R.OUT_VLRDESC#,0.00]</texto>
        <rodape altura="62">
          <texto x="80" y="1" largura="50" altura="5" negrito="true" borda="topo">Totais</texto>
          <texto x="130" y="1" largura="30" altura="5" alinhamento="direita" borda="topo">[T.PROVENTOS#,0.00]</texto>
          <texto x="160" y="1" largura="30" altura="5" alinhamento="direita" borda="topo">[T.DESCONTOS#,0.00]</texto>
          <texto x="80" y="6" largura="50" altura="5" negrito="true">L&#237;quido</texto>
          <texto x="130" y="6" largura="30" altura="5" alinhamento="direita" negrito="true">[T.LIQUIDO#,0.00]</texto>
          <texto x="0" y="14" largura="190" altura="15" alinhamento="justificado">Recebi de [F.EMPRESA] a import&#226;ncia de R$ [T.PROVENTOS#,0.00] [valorextenso], referente ao abono pecuni&#225;rio de [abono] dias de f&#233;rias, com o ter&#231;o constitucional, conforme o demonstrativo acima, do que dou plena e geral quita&#231;&#227;o.</texto>
          <texto x="0" y="32" largura="190" altura="5" alinhamento="direita">[F.MUNICIPIO]/[F.UF_FILIAL], [datarecibo].</texto>
          <linha x="105" y="52" largura="80"/>
          <texto x="105" y="53" largura="80" altura="5" alinhamento="centro" quebra="false">[F.FUNNOM]</texto>
        </rodape>
      </dados>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

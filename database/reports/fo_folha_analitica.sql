-- The analytic payroll sheet ("fo_folha_analitica.fr3"), on the parent "Modelo Zorv.fr3". Every page heads with the
-- employer (the working establishment), its CNPJ, the titles, the month and
-- the page. Each employee of the run with his earnings, deductions, totals
-- and bases, an outline entry each; a block that runs onto the next page
-- starts there again under his department and name. Department headings and totals when
-- pOrdemDpto is "1" (summed in SQL over the run's rows of the department),
-- the general totals at the end. The text is the XML of
-- reports/relatorio.xsd, kept in ASCII (accents as character references);
-- a literal holds at most 16,383 characters over the UTF8 connection, so a
-- longer template goes on with "STREAM = STREAM || ...".
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_folha_analitica.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Folha de pagamento anal&#237;tica">
  <variaveis>
    <variavel nome="pidtmp" tipo="inteiro"/>
    <variavel nome="in_movimento" tipo="inteiro" valor="1"/>
    <variavel nome="in_fo_calcular" tipo="inteiro"/>
    <variavel nome="pOrdemDpto" tipo="texto" valor="0"/>
    <variavel nome="mesano" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <host nome="Empresa"/>
    <consulta nome="R"><sql>select R.ID_SEQ, R.ID_FUNCIONARIO, R.NOME, R.ADMISSAO, R.DEPARTAMENTO, R.CARGO, R.ID_GRUPO,
  R.SALCONTINSS, R.FGTSSAL, R.SALCONT13, R.FGTSSAL13, R.DEPFAMILIA, R.DEPIRF, R.SALARIOMES, R.BASEINSSSAL,
  R.BASEFGTSSAL, R.BASEFGTSSAL13, R.BASEIRFSAL, R.BASEIRFFER, R.BASEINSS13, R.ANO, R.MES, R.PIS, R.CPF,
  FL.NOME_FILIAL, FL.CNPJ_CPF, L.LOGO,
  (select coalesce(sum(T.VALOR), 0) from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO
     and T.ANO = R.ANO and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 903) as TOTAL_VENCIMENTOS,
  (select coalesce(sum(T.VALOR), 0) from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO
     and T.ANO = R.ANO and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 904) as TOTAL_DESCONTOS,
  (select coalesce(sum(T.VALOR), 0) from FO_EVENTOS_CALCULADOS T where T.ID_FUNCIONARIO = R.ID_FUNCIONARIO
     and T.ANO = R.ANO and T.MES = R.MES and T.MOVIMENTO = :in_movimento and T.PROCOD = 905) as LIQUIDO,
  (select coalesce(sum(T.VALOR), 0) from FO_TEMP_RECIBOPAGTO R2
     join FO_EVENTOS_CALCULADOS T on T.ID_FUNCIONARIO = R2.ID_FUNCIONARIO and T.ANO = R2.ANO and T.MES = R2.MES
   where R2.ID_TMP = R.ID_TMP and coalesce(R2.DEPARTAMENTO, &apos;&apos;) = coalesce(R.DEPARTAMENTO, &apos;&apos;)
     and T.MOVIMENTO = :in_movimento and T.PROCOD = 903) as DEPTO_VENCIMENTOS,
  (select coalesce(sum(T.VALOR), 0) from FO_TEMP_RECIBOPAGTO R2
     join FO_EVENTOS_CALCULADOS T on T.ID_FUNCIONARIO = R2.ID_FUNCIONARIO and T.ANO = R2.ANO and T.MES = R2.MES
   where R2.ID_TMP = R.ID_TMP and coalesce(R2.DEPARTAMENTO, &apos;&apos;) = coalesce(R.DEPARTAMENTO, &apos;&apos;)
     and T.MOVIMENTO = :in_movimento and T.PROCOD = 904) as DEPTO_DESCONTOS,
  (select coalesce(sum(T.VALOR), 0) from FO_TEMP_RECIBOPAGTO R2
     join FO_EVENTOS_CALCULADOS T on T.ID_FUNCIONARIO = R2.ID_FUNCIONARIO and T.ANO = R2.ANO and T.MES = R2.MES
   where R2.ID_TMP = R.ID_TMP and coalesce(R2.DEPARTAMENTO, &apos;&apos;) = coalesce(R.DEPARTAMENTO, &apos;&apos;)
     and T.MOVIMENTO = :in_movimento and T.PROCOD = 905) as DEPTO_LIQUIDO,
  (select count(*) from FO_TEMP_RECIBOPAGTO R2
   where R2.ID_TMP = R.ID_TMP and coalesce(R2.DEPARTAMENTO, &apos;&apos;) = coalesce(R.DEPARTAMENTO, &apos;&apos;)) as DEPTO_FUNCIONARIOS
from FO_TEMP_RECIBOPAGTO R
join FO_FUNCIONARIOS F on F.ID_FUNCIONARIO = R.ID_FUNCIONARIO
join FILIAIS FL on FL.ID_FILIAL = F.ID_FILIAL
left join EMPRESAS_LOGO L on L.ID_EMPRESA = FL.ID_EMPRESA
where R.ID_TMP = :pidtmp
order by R.ID_SEQ</sql></consulta>
    <consulta nome="P" mestre="R"><sql>select EC.PROCOD, E.PRONOM, EC.REFERENCIA, EC.VALOR
from FO_EVENTOS_CALCULADOS EC
join FO_EVENTOS E on E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
join FO_CALCULAR C on C.ID_FUNCIONARIO = EC.ID_FUNCIONARIO and C.ID_FO_CALCULAR = :in_fo_calcular
where EC.ID_FUNCIONARIO = :ID_FUNCIONARIO and EC.ANO = :ANO and EC.MES = :MES
  and EC.MOVIMENTO = :in_movimento and E.TIPO = &apos;C&apos;
order by EC.PROCOD</sql></consulta>
    <consulta nome="D" mestre="R"><sql>select EC.PROCOD, E.PRONOM, EC.REFERENCIA, EC.VALOR
from FO_EVENTOS_CALCULADOS EC
join FO_EVENTOS E on E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
join FO_CALCULAR C on C.ID_FUNCIONARIO = EC.ID_FUNCIONARIO and C.ID_FO_CALCULAR = :in_fo_calcular
where EC.ID_FUNCIONARIO = :ID_FUNCIONARIO and EC.ANO = :ANO and EC.MES = :MES
  and EC.MOVIMENTO = :in_movimento
  and (E.TIPO = &apos;D&apos; or (E.TIPO in (&apos;T&apos;, &apos;TD&apos;, &apos;TC&apos;) and EC.PROCOD in (903, 904, 905)))
order by EC.PROCOD</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="19">
      <texto x="0" y="0" largura="140" altura="5.5" tamanho="10" negrito="true" quebra="false">[Empresa.NOME_FILIAL]</texto>
      <texto x="140" y="0" largura="50" altura="5" tamanho="8.5" alinhamento="direita" quebra="false">Folha [Pagina + NrFolhaInicial - 1] de [TotalPaginas]</texto>
      <texto x="0" y="5.5" largura="140" altura="4.5" tamanho="8.5" quebra="false">CNPJ/CPF: [Empresa.CNPJ_CPF]</texto>
      <texto x="140" y="5.5" largura="50" altura="4.5" tamanho="7" alinhamento="direita" quebra="false">[Data#dd/mm/yyyy] [Hora#hh:nn:ss]</texto>
      <texto x="0" y="10.5" largura="140" altura="5" tamanho="10" negrito="true" quebra="false">[Titulo1] - [Titulo2]</texto>
      <texto x="140" y="10.5" largura="50" altura="5" tamanho="9" alinhamento="direita" quebra="false">Compet&#234;ncia: [mesano]</texto>
      <linha x="0" y="16.3" largura="190" espessura="0.3"/>
      <linha x="0" y="17.5" largura="190" espessura="0.3"/>
    </cabecalhoPagina>
    <rodapePagina altura="0"/>
    <dados conjunto="R" altura="0" indice="R.NOME">
      <total nome="GeralVencimentos" expressao="R.TOTAL_VENCIMENTOS" zera="relatorio"/>
      <total nome="GeralDescontos" expressao="R.TOTAL_DESCONTOS" zera="relatorio"/>
      <total nome="GeralLiquido" expressao="R.LIQUIDO" zera="relatorio"/>
      <total nome="GeralFuncionarios" funcao="conta" zera="relatorio"/>
      <cabecalho altura="6" reimprime="true">
      <retangulo x="0" y="0" largura="190" altura="5" fundo="#E6E6E6"/>
      <texto x="0.5" y="0.5" largura="12" altura="4" tamanho="8" negrito="true" quebra="false">C&#243;d.</texto>
      <texto x="13" y="0.5" largura="82" altura="4" tamanho="8" negrito="true" quebra="false">Descri&#231;&#227;o</texto>
      <texto x="96" y="0.5" largura="22" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Refer&#234;ncia</texto>
      <texto x="120" y="0.5" largura="34" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Vencimentos</texto>
      <texto x="156" y="0.5" largura="33.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Descontos</texto>
      </cabecalho>
      <cabecalhoGrupo condicao="R.DEPARTAMENTO" altura="7" reimprime="true" visivel="pOrdemDpto == ''1''">
        <texto x="0" y="1" largura="190" altura="5" tamanho="9.5" negrito="true" quebra="false">Departamento: [R.DEPARTAMENTO]</texto>
        <rodape altura="12" visivel="pOrdemDpto == ''1''">
          <retangulo x="0" y="1" largura="190" altura="10" fundo="#F0F0F0"/>
          <texto x="1" y="1.5" largura="82" altura="4.5" tamanho="8.5" negrito="true" quebra="false">Total do departamento: [R.DEPARTAMENTO]</texto>
          <texto x="1" y="6" largura="82" altura="4.5" tamanho="8" quebra="false">Funcion&#225;rios: [R.DEPTO_FUNCIONARIOS]</texto>
          <texto x="84" y="1.5" largura="34" altura="4" tamanho="6.5" alinhamento="direita" quebra="false">Vencimentos</texto>
          <texto x="84" y="5.5" largura="34" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[R.DEPTO_VENCIMENTOS#,0.00]</texto>
          <texto x="120" y="1.5" largura="34" altura="4" tamanho="6.5" alinhamento="direita" quebra="false">Descontos</texto>
          <texto x="120" y="5.5" largura="34" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[R.DEPTO_DESCONTOS#,0.00]</texto>
          <texto x="156" y="1.5" largura="33.5" altura="4" tamanho="6.5" alinhamento="direita" quebra="false">L&#237;quido</texto>
          <texto x="156" y="5.5" largura="33.5" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[R.DEPTO_LIQUIDO#,0.00]</texto>
        </rodape>
      </cabecalhoGrupo>
      <cabecalhoGrupo condicao="R.ID_SEQ" altura="6.5" reimprime="true">
        <linha x="0" y="0.5" largura="190" espessura="0.3"/>
        <texto x="0" y="1.5" largura="100" altura="4.5" tamanho="8.5" negrito="true" quebra="false">[R.NOME]</texto>
        <texto x="101" y="1.5" largura="55" altura="4.5" tamanho="8" quebra="false">[R.CARGO]</texto>
        <texto x="157" y="1.5" largura="33" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">Adm. [R.ADMISSAO#dd/mm/yyyy]</texto>
      </cabecalhoGrupo>
      <dados conjunto="P" altura="4">
        <texto x="0" y="0" largura="12" altura="4" tamanho="8" quebra="false">[P.PROCOD]</texto>
        <texto x="13" y="0" largura="82" altura="4" tamanho="8" quebra="false">[P.PRONOM]</texto>
        <texto x="96" y="0" largura="22" altura="4" tamanho="8" alinhamento="direita" quebra="false" ocultaZeros="true">[P.REFERENCIA#,0.00]</texto>
        <texto x="120" y="0" largura="34" altura="4" tamanho="8" alinhamento="direita" quebra="false">[P.VALOR#,0.00]</texto>
      </dados>
      <dados conjunto="D" altura="4">
        <texto x="0" y="0" largura="12" altura="4" tamanho="8" quebra="false" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.PROCOD]</texto>
        <texto x="13" y="0" largura="82" altura="4" tamanho="8" quebra="false" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.PRONOM]</texto>
        <texto x="96" y="0" largura="22" altura="4" tamanho="8" alinhamento="direita" quebra="false" ocultaZeros="true" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.REFERENCIA#,0.00]</texto>
        <texto x="120" y="0" largura="34" altura="4" tamanho="8" alinhamento="direita" quebra="false" visivel="D.PROCOD == 903" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.VALOR#,0.00]</texto>
        <texto x="156" y="0" largura="34" altura="4" tamanho="8" alinhamento="direita" quebra="false" visivel="D.PROCOD != 903" destaque="D.PROCOD &gt;= 903" destaqueNegrito="true">[D.VALOR#,0.00]</texto>
      </dados>
      <filha altura="11">
      <retangulo x="0" y="1" largura="190" altura="9"/>
      <texto x="0.5" y="1.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Sal&#225;rio Base</texto>
      <texto x="0.5" y="5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.SALARIOMES#,0.00]</texto>
      <texto x="27.64" y="1.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Sal. Contr. INSS</texto>
      <texto x="27.64" y="5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.SALCONTINSS#,0.00]</texto>
      <linha x="27.14" y="1" altura="9"/>
      <texto x="54.79" y="1.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Base C&#225;lc. FGTS</texto>
      <texto x="54.79" y="5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.BASEFGTSSAL#,0.00]</texto>
      <linha x="54.29" y="1" altura="9"/>
      <texto x="81.93" y="1.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">FGTS do M&#234;s</texto>
      <texto x="81.93" y="5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.FGTSSAL#,0.00]</texto>
      <linha x="81.43" y="1" altura="9"/>
      <texto x="109.07" y="1.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Base C&#225;lc. IRRF</texto>
      <texto x="109.07" y="5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.BASEIRFSAL#,0.00]</texto>
      <linha x="108.57" y="1" altura="9"/>
      <texto x="136.21" y="1.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Dep. Sal. Fam&#237;lia</texto>
      <texto x="136.21" y="5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.DEPFAMILIA#0]</texto>
      <linha x="135.71" y="1" altura="9"/>
      <texto x="163.36" y="1.3" largura="26.14" altura="3.5" tamanho="6.5" alinhamento="centro" quebra="false">Dep. IRRF</texto>
      <texto x="163.36" y="5" largura="26.14" altura="4.5" tamanho="8.5" alinhamento="centro" quebra="false">[R.DEPIRF#0]</texto>
      <linha x="162.86" y="1" altura="9"/>
      </filha>
      <rodape altura="13">
        <linha x="0" y="1" largura="190" espessura="0.3"/>
        <linha x="0" y="2.2" largura="190" espessura="0.3"/>
        <texto x="1" y="3" largura="82" altura="5" tamanho="9.5" negrito="true" quebra="false">Total geral</texto>
        <texto x="1" y="8" largura="82" altura="4.5" tamanho="8" quebra="false">Funcion&#225;rios: [GeralFuncionarios]</texto>
        <texto x="84" y="3" largura="34" altura="4" tamanho="6.5" alinhamento="direita" quebra="false">Vencimentos</texto>
        <texto x="84" y="7" largura="34" altura="5" tamanho="9" negrito="true" alinhamento="direita" quebra="false">[GeralVencimentos#,0.00]</texto>
        <texto x="120" y="3" largura="34" altura="4" tamanho="6.5" alinhamento="direita" quebra="false">Descontos</texto>
        <texto x="120" y="7" largura="34" altura="5" tamanho="9" negrito="true" alinhamento="direita" quebra="false">[GeralDescontos#,0.00]</texto>
        <texto x="156" y="3" largura="33.5" altura="4" tamanho="6.5" alinhamento="direita" quebra="false">L&#237;quido</texto>
        <texto x="156" y="7" largura="33.5" altura="5" tamanho="9" negrito="true" alinhamento="direita" quebra="false">[GeralLiquido#,0.00]</texto>
      </rodape>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

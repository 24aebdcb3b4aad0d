-- The bank credit list ("fo_credito_banco.fr3"), on the parent "Modelo Zorv.fr3": the net pays (event 905) of one
-- calculation of the month, for one form of payment (in_tipo: 0 other forms, 1 credit to current account), of the
-- whole company or of one establishment (in_id_filial; -1 all), grouped by bank and agency with a total per group.
-- The group's bank name is cut to 30 characters, as the credit file's header carries it, so that the agency
-- still fits its line.
-- After a credit file the list covers that file alone: its establishment and name in the page header and the
-- file's total at the end (in_arquivo, the file's name). The text is the XML of reports/relatorio.xsd, kept in
-- ASCII (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_credito_banco.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Rela&#231;&#227;o de cr&#233;ditos banc&#225;rios">
  <variaveis>
    <variavel nome="in_titulo" tipo="texto"/>
    <variavel nome="in_mesano" tipo="texto"/>
    <variavel nome="in_movimento" tipo="inteiro" valor="1"/>
    <variavel nome="in_id_empresa" tipo="inteiro" valor="-1"/>
    <variavel nome="in_ano" tipo="inteiro" valor="0"/>
    <variavel nome="in_mes" tipo="inteiro" valor="0"/>
    <variavel nome="in_tipo" tipo="inteiro" valor="0"/>
    <variavel nome="in_id_filial" tipo="inteiro" valor="-1"/>
    <variavel nome="in_arquivo" tipo="texto"/>
  </variaveis>
  <conjuntos>
    <consulta nome="EMP"><sql>select NOME from EMPRESAS where ID_EMPRESA = :in_id_empresa</sql></consulta>
    <consulta nome="FL"><sql>select COD_FILIAL, NOME_FILIAL from FILIAIS where ID_FILIAL = :in_id_filial</sql></consulta>
    <consulta nome="C"><sql>select fun.FUNMAT, fun.FUNNOM, fun.FUNCPF, fun.FUNCCO, fev.VALOR,
  lpad(coalesce(cast(ban.BANCOD as varchar(3)), &apos;&apos;), 3, &apos;0&apos;) ||
  lpad(coalesce(age.AGENUM, &apos;&apos;), 8, &apos;0&apos;) as CHAVE,
  age.AGENUM, age.AGENOM, age.AGECID, substring(ban.BANNOM from 1 for 30) as BANNOM
from FO_EVENTOS_CALCULADOS fev
join FO_FUNCIONARIOS fun on fun.ID_FUNCIONARIO = fev.ID_FUNCIONARIO
join EMPRESAS emp on emp.ID_EMPRESA = fev.ID_EMPRESA
left join FO_AGENCIAS age on age.AGECOD = fun.FUNAGE
left join FO_BANCOS ban on ban.BANCOD = age.BANCOD
where fev.MOVIMENTO = :in_movimento and fev.ANO = :in_ano and fev.MES = :in_mes and fev.PROCOD = 905
  and fev.VALOR &gt; 0 and fun.FUNCCC = :in_tipo and fev.ID_EMPRESA = :in_id_empresa
  and (fev.ID_FILIAL = :in_id_filial or cast(:in_id_filial as integer) = -1)
order by ban.BANCOD, age.AGECOD, fun.FUNNOM</sql></consulta>
  </conjuntos>
  <bandas>
    <titulo altura="0"/>
    <cabecalhoPagina altura="22.5">
      <texto x="0" y="0" largura="150" altura="5.5" tamanho="11" negrito="true" quebra="false">[EMP.NOME]</texto>
      <texto x="150" y="0" largura="40" altura="5.5" tamanho="9" alinhamento="direita" quebra="false">Folha: [Pagina + NrFolhaInicial - 1]</texto>
      <texto x="0" y="6" largura="150" altura="5" tamanho="10" negrito="true" quebra="false">[in_titulo]</texto>
      <texto x="150" y="6" largura="40" altura="5" tamanho="10" alinhamento="direita" quebra="false">[in_mesano]</texto>
      <texto x="0" y="11" largura="110" altura="4" tamanho="8.5" quebra="false" visivel="in_id_filial &gt; 0">Estabelecimento: [FL.COD_FILIAL] - [FL.NOME_FILIAL]</texto>
      <texto x="110" y="11" largura="80" altura="4" tamanho="8.5" alinhamento="direita" quebra="false" visivel="!vazio(in_arquivo)">Arquivo: [in_arquivo]</texto>
      <retangulo x="0" y="15.5" largura="190" altura="5.5" fundo="#E6E6E6"/>
      <texto x="1" y="16" largura="22" altura="4.5" tamanho="8.5" negrito="true" quebra="false">Matr&#237;cula</texto>
      <texto x="24" y="16" largura="80" altura="4.5" tamanho="8.5" negrito="true" quebra="false">Funcion&#225;rio</texto>
      <texto x="105" y="16" largura="30" altura="4.5" tamanho="8.5" negrito="true" quebra="false">CPF</texto>
      <texto x="136" y="16" largura="28" altura="4.5" tamanho="8.5" negrito="true" quebra="false">C/Corrente</texto>
      <texto x="164" y="16" largura="25" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">Valor</texto>
    </cabecalhoPagina>
    <rodapePagina altura="0"/>
    <dados conjunto="C" altura="4.5">
      <total nome="TotalGrupo" expressao="C.VALOR" zera="grupo"/>
      <total nome="TotalArquivo" expressao="C.VALOR" zera="relatorio"/>
      <cabecalhoGrupo condicao="C.CHAVE" altura="7">
        <texto x="0" y="1.5" largura="190" altura="5" tamanho="9" negrito="true" quebra="false" visivel="in_tipo != 1">Outras formas de pagamento</texto>
        <texto x="0" y="1.5" largura="190" altura="5" tamanho="9" negrito="true" quebra="false" visivel="in_tipo == 1">[C.BANNOM]   Ag&#234;ncia: [C.AGENUM] [C.AGENOM] [C.AGECID]</texto>
        <rodape altura="7">
          <linha x="136" y="0.5" largura="54" espessura="0.2"/>
          <texto x="136" y="1" largura="25" altura="4.5" tamanho="8.5" negrito="true" quebra="false">Total:</texto>
          <texto x="160" y="1" largura="29" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[TotalGrupo#,0.00]</texto>
        </rodape>
      </cabecalhoGrupo>
      <texto x="1" y="0" largura="22" altura="4.5" tamanho="8.5" quebra="false">[C.FUNMAT]</texto>
      <texto x="24" y="0" largura="80" altura="4.5" tamanho="8.5" quebra="false">[C.FUNNOM]</texto>
      <texto x="105" y="0" largura="30" altura="4.5" tamanho="8.5" quebra="false">[C.FUNCPF]</texto>
      <texto x="136" y="0" largura="28" altura="4.5" tamanho="8.5" quebra="false">[C.FUNCCO]</texto>
      <texto x="164" y="0" largura="25" altura="4.5" tamanho="8.5" alinhamento="direita" quebra="false">[C.VALOR#,0.00]</texto>
      <rodape altura="7" visivel="!vazio(in_arquivo)">
        <linha x="120" y="0.5" largura="70" espessura="0.2"/>
        <texto x="120" y="1" largura="40" altura="4.5" tamanho="8.5" negrito="true" quebra="false">Total do arquivo:</texto>
        <texto x="160" y="1" largura="29" altura="4.5" tamanho="8.5" negrito="true" alinhamento="direita" quebra="false">[TotalArquivo#,0.00]</texto>
      </rodape>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

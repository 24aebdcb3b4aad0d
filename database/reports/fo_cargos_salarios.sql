-- The jobs-and-salaries list ("fo_cargos_salarios.fr3"), on the parent "Modelo Zorv.fr3". The batch's employees
-- from FO_SP_REL_CARGOS_SALARIOS grouped by their department group ("Sem
-- classificação" when not classified by department), with the
-- salary and its pay form, and per group the sum of the salaries and the
-- count. The text is the XML of reports/relatorio.xsd, kept in ASCII
-- (accents as character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_cargos_salarios.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Cargos e sal&#225;rios">
  <variaveis>
    <variavel nome="in_id_fo_calcular" tipo="inteiro"/>
    <variavel nome="in_movimento" tipo="data"/>
    <variavel nome="class_departamento" tipo="inteiro" valor="0"/>
    <variavel nome="in_id_filial" tipo="inteiro" valor="-1"/>
  </variaveis>
  <conjuntos>
    <consulta nome="FL"><sql>select NOME_FILIAL, CNPJ_CPF from FILIAIS where ID_FILIAL = :in_id_filial</sql></consulta>
    <consulta nome="C"><sql>select OUT_NOME, OUT_SALARIO, OUT_TIPO_SALARIO, OUT_ADMISSAO, OUT_DEPARTAMENTO,
  OUT_DEPARTAMENTO_GROUP, OUT_FUNCAO
from FO_SP_REL_CARGOS_SALARIOS(:in_id_fo_calcular, :in_movimento, :class_departamento)</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="C" altura="4.5">
      <total nome="TotSalario" expressao="C.OUT_SALARIO" zera="grupo"/>
      <total nome="Quantidade" funcao="conta" expressao="C.OUT_NOME" zera="grupo"/>
      <cabecalho altura="12" reimprime="true">
        <texto x="0" y="0" largura="130" altura="5" tamanho="9.5" negrito="true" quebra="false">[FL.NOME_FILIAL]</texto>
        <texto x="130" y="0" largura="60" altura="5" tamanho="9.5" alinhamento="direita" quebra="false">CNPJ: [FL.CNPJ_CPF]</texto>
        <retangulo x="0" y="6.5" largura="190" altura="5" fundo="#E6E6E6"/>
        <texto x="0.5" y="7" largura="59" altura="4" tamanho="8" negrito="true" quebra="false">Nome</texto>
        <texto x="60" y="7" largura="17" altura="4" tamanho="8" negrito="true" quebra="false">Admiss&#227;o</texto>
        <texto x="78" y="7" largura="52" altura="4" tamanho="8" negrito="true" quebra="false">Cargo</texto>
        <texto x="131" y="7" largura="34" altura="4" tamanho="8" negrito="true" quebra="false">Departamento</texto>
        <texto x="166" y="7" largura="23.5" altura="4" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Sal&#225;rio</texto>
      </cabecalho>
      <cabecalhoGrupo condicao="C.OUT_DEPARTAMENTO_GROUP" altura="6.5">
        <texto x="0" y="1.5" largura="190" altura="4.5" tamanho="9" negrito="true" quebra="false">[C.OUT_DEPARTAMENTO_GROUP]</texto>
        <rodape altura="7">
          <linha x="0" y="0.5" largura="190" espessura="0.3"/>
          <texto x="0.5" y="1.5" largura="80" altura="4.5" tamanho="8" negrito="true" quebra="false">Quantidade: [Quantidade]</texto>
          <texto x="110" y="1.5" largura="79.5" altura="4.5" tamanho="8" negrito="true" alinhamento="direita" quebra="false">Total: [TotSalario#,0.00]</texto>
        </rodape>
      </cabecalhoGrupo>
      <texto x="0.5" y="0" largura="59" altura="4.5" tamanho="8" quebra="false">[C.OUT_NOME]</texto>
      <texto x="60" y="0" largura="17" altura="4.5" tamanho="8" quebra="false">[C.OUT_ADMISSAO#dd/mm/yyyy]</texto>
      <texto x="78" y="0" largura="52" altura="4.5" tamanho="8" quebra="false">[C.OUT_FUNCAO]</texto>
      <texto x="131" y="0" largura="34" altura="4.5" tamanho="8" quebra="false">[C.OUT_DEPARTAMENTO]</texto>
      <texto x="166" y="0" largura="23.5" altura="4.5" tamanho="8" alinhamento="direita" quebra="false">[C.OUT_SALARIO#,0.00] [C.OUT_TIPO_SALARIO]</texto>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The back of the employee register sheet ("fo_ficha_verso.fr3"): the
-- employee's name over empty tables for vacations, union contribution, work
-- accidents, changes and notes, filled in by hand. Variable:
-- id_funcionario. The text is the XML of reports/relatorio.xsd, kept in ASCII (accents as
-- character references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'fo_ficha_verso.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="Ficha de registro do empregado - verso">
  <variaveis>
    <variavel nome="id_funcionario" tipo="inteiro"/>
  </variaveis>
  <conjuntos>
    <consulta nome="F"><sql>select FUNNOM from FO_FUNCIONARIOS where ID_FUNCIONARIO = :id_funcionario</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="F" altura="0">
      <filha altura="5" estica="true"><texto x="0" y="0" largura="190" altura="5" estica="true" alinhamento="justificado" negrito="true">Empregado(a): [F.FUNNOM]</texto></filha>
      <filha altura="3"/>
      <filha altura="50">
        <texto x="0" y="1" largura="190" altura="6" negrito="true" alinhamento="centro" quebra="false">F&#201;RIAS</texto>
        <texto x="0" y="8" largura="60" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Per&#237;odo aquisitivo</texto>
        <texto x="0" y="14" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="20" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="26" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="32" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="38" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="44" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="60" y="8" largura="60" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Per&#237;odo de gozo</texto>
        <texto x="60" y="14" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="60" y="20" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="60" y="26" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="60" y="32" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="60" y="38" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="60" y="44" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="120" y="8" largura="70" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Observa&#231;&#245;es</texto>
        <texto x="120" y="14" largura="70" altura="6" borda="todas" quebra="false"></texto>
        <texto x="120" y="20" largura="70" altura="6" borda="todas" quebra="false"></texto>
        <texto x="120" y="26" largura="70" altura="6" borda="todas" quebra="false"></texto>
        <texto x="120" y="32" largura="70" altura="6" borda="todas" quebra="false"></texto>
        <texto x="120" y="38" largura="70" altura="6" borda="todas" quebra="false"></texto>
        <texto x="120" y="44" largura="70" altura="6" borda="todas" quebra="false"></texto>
      </filha>
      <filha altura="50">
        <texto x="0" y="1" largura="190" altura="6" negrito="true" alinhamento="centro" quebra="false">CONTRIBUI&#199;&#195;O SINDICAL</texto>
        <texto x="0" y="8" largura="30" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Ano</texto>
        <texto x="0" y="14" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="20" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="26" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="32" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="38" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="44" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="8" largura="100" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Sindicato</texto>
        <texto x="30" y="14" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="20" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="26" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="32" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="38" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="44" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="8" largura="60" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Valor</texto>
        <texto x="130" y="14" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="20" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="26" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="32" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="38" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="44" largura="60" altura="6" borda="todas" quebra="false"></texto>
      </filha>
      <filha altura="50">
        <texto x="0" y="1" largura="190" altura="6" negrito="true" alinhamento="centro" quebra="false">ACIDENTES DO TRABALHO</texto>
        <texto x="0" y="8" largura="30" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Data</texto>
        <texto x="0" y="14" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="20" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="26" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="32" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="38" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="44" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="8" largura="100" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Natureza</texto>
        <texto x="30" y="14" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="20" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="26" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="32" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="38" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="44" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="8" largura="60" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Afastamento</texto>
        <texto x="130" y="14" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="20" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="26" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="32" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="38" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="44" largura="60" altura="6" borda="todas" quebra="false"></texto>
      </filha>
      <filha altura="50">
        <texto x="0" y="1" largura="190" altura="6" negrito="true" alinhamento="centro" quebra="false">ALTERA&#199;&#213;ES DE SAL&#193;RIO E FUN&#199;&#195;O</texto>
        <texto x="0" y="8" largura="30" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Data</texto>
        <texto x="0" y="14" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="20" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="26" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="32" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="38" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="44" largura="30" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="8" largura="100" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Sal&#225;rio / fun&#231;&#227;o</texto>
        <texto x="30" y="14" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="20" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="26" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="32" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="38" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="30" y="44" largura="100" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="8" largura="60" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Motivo</texto>
        <texto x="130" y="14" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="20" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="26" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="32" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="38" largura="60" altura="6" borda="todas" quebra="false"></texto>
        <texto x="130" y="44" largura="60" altura="6" borda="todas" quebra="false"></texto>
      </filha>
      <filha altura="38">
        <texto x="0" y="1" largura="190" altura="6" negrito="true" alinhamento="centro" quebra="false">OBSERVA&#199;&#213;ES</texto>
        <texto x="0" y="8" largura="190" altura="6" negrito="true" borda="todas" alinhamento="centro" tamanho="8" quebra="false">Anota&#231;&#245;es</texto>
        <texto x="0" y="14" largura="190" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="20" largura="190" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="26" largura="190" altura="6" borda="todas" quebra="false"></texto>
        <texto x="0" y="32" largura="190" altura="6" borda="todas" quebra="false"></texto>
      </filha>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

-- The report of the e-mails sent ("si_logemail.fr3"), on the parent
-- "Modelo Zorv.fr3": the rows of SI_LOG_EMAIL of the period, of the working
-- company (pEmpresa), of one establishment (pFilial) unless the list is
-- consolidated (pConsolidado 1), of one user (pUsuario, -1 every one) and
-- of one application (pSistema, 0 every one), by date and time. The text
-- is the XML of reports/relatorio.xsd, kept in ASCII (accents as character
-- references).
SET SQL DIALECT 3;

INSERT INTO SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, DATA, HORA, USUARIO)
VALUES (GEN_ID(GEN_ID_RELATORIOS, 1), 'si_logemail.fr3',
'<?xml version="1.0" encoding="UTF-8"?>
<relatorio versao="1" pai="Modelo Zorv.fr3" descricao="E-mails enviados pelos relat&#243;rios">
  <pagina formato="A4" orientacao="paisagem" margemEsquerda="10" margemDireita="10" margemSuperior="10" margemInferior="10" fonte="Arial" tamanhoFonte="8"/>
  <variaveis>
    <variavel nome="pEmpresa" tipo="inteiro"/>
    <variavel nome="pConsolidado" tipo="inteiro" valor="1"/>
    <variavel nome="pFilial" tipo="inteiro"/>
    <variavel nome="pUsuario" tipo="inteiro" valor="-1"/>
    <variavel nome="pDataInicio" tipo="data"/>
    <variavel nome="pDataFim" tipo="data"/>
    <variavel nome="pSistema" tipo="inteiro" valor="0"/>
  </variaveis>
  <conjuntos>
    <consulta nome="L"><sql>select L.DATA, L.HORA, coalesce(U.UCUSERNAME, '''') as USUARIO,
  L.DESTINATARIOS, L.ASSUNTO, L.ANEXO
from SI_LOG_EMAIL L
left join UCTABUSERS U on U.UCIDUSER = L.ID_USUARIO
where L.DATA between :pDataInicio and :pDataFim
  and L.ID_EMPRESA = :pEmpresa
  and (cast(:pConsolidado as integer) = 1 or L.ID_FILIAL = :pFilial)
  and (cast(:pUsuario as integer) = -1 or L.ID_USUARIO = :pUsuario)
  and (cast(:pSistema as integer) = 0 or L.SISTEMA = :pSistema)
order by L.DATA, L.HORA, L.ID_LOG_EMAIL</sql></consulta>
  </conjuntos>
  <bandas>
    <dados conjunto="L" altura="5" estica="true">
      <total nome="Enviados" funcao="conta"/>
      <cabecalho altura="6" reimprime="true">
        <texto x="0" y="0" largura="20" altura="5" negrito="true" quebra="false">Data</texto>
        <texto x="21" y="0" largura="15" altura="5" negrito="true" quebra="false">Hora</texto>
        <texto x="37" y="0" largura="40" altura="5" negrito="true" quebra="false">Usu&#225;rio</texto>
        <texto x="78" y="0" largura="80" altura="5" negrito="true" quebra="false">Destinat&#225;rios</texto>
        <texto x="159" y="0" largura="68" altura="5" negrito="true" quebra="false">Assunto</texto>
        <texto x="228" y="0" largura="49" altura="5" negrito="true" quebra="false">Anexo</texto>
        <linha x="0" y="5.5" largura="277" espessura="0.2"/>
      </cabecalho>
      <texto x="0" y="0" largura="20" altura="5" quebra="false">[L.DATA#dd/mm/yyyy]</texto>
      <texto x="21" y="0" largura="15" altura="5" quebra="false">[L.HORA#hh:nn]</texto>
      <texto x="37" y="0" largura="40" altura="5" quebra="false">[L.USUARIO]</texto>
      <texto x="78" y="0" largura="80" altura="5" estica="true">[L.DESTINATARIOS]</texto>
      <texto x="159" y="0" largura="68" altura="5" estica="true">[L.ASSUNTO]</texto>
      <texto x="228" y="0" largura="49" altura="5" estica="true">[L.ANEXO]</texto>
      <rodape altura="6">
        <linha x="0" y="0.5" largura="277" espessura="0.2"/>
        <texto x="0" y="1" largura="100" altura="5" negrito="true" quebra="false">E-mails enviados: [Enviados]</texto>
      </rodape>
    </dados>
  </bandas>
</relatorio>
', 0, DATE '2024-01-02', TIME '08:00:00', 0);

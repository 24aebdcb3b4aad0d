-- Tabelas do eSocial: situação de envio por empresa, lotes enviados e seus retornos,
-- prazos dos eventos, certificados e o log de alterações dos cadastros.
SET SQL DIALECT 3;

-- Situação de cada empresa (e estabelecimento) no eSocial.
CREATE TABLE FO_ES_ENVIO (
    ID_FO_ES_ENVIO  INTEGER NOT NULL,
    ID_EMPRESA      SMALLINT NOT NULL,
    ID_FILIAL       SMALLINT NOT NULL,
    STATUS          VARCHAR(2),
    PROCESSO        INTEGER,
    EVENTO          VARCHAR(10),
    CERTIFICADO     D_BOOLEAN,
    CONSTRAINT PK_FO_ES_ENVIO PRIMARY KEY (ID_FO_ES_ENVIO)
);

-- Lotes enviados e a resposta do serviço.
CREATE TABLE FO_ES_RET_LOTE (
    ID_FO_ES_RET_LOTE  INTEGER NOT NULL,
    ID_EMPRESA         SMALLINT NOT NULL,
    ID_FILIAL          SMALLINT NOT NULL,
    COD_RESPOSTA       INTEGER,
    DESC_RESPOSTA      VARCHAR(100),
    DH_RECEPCAO        TIMESTAMP,
    PROTOCOLO_ENVIO    VARCHAR(30),
    SEQUENCIA          INTEGER,
    CONSTRAINT PK_FO_ES_RET_LOTE PRIMARY KEY (ID_FO_ES_RET_LOTE)
);

-- Um evento de um lote: o que foi enviado, o retorno e a agenda.
CREATE TABLE FO_ES_RET_LOTE_RETORNO (
    ID_FO_ES_RET_LOTE_RETORNO  INTEGER NOT NULL,
    ID_FO_ES_RET_LOTE          INTEGER NOT NULL,
    ID_EVENTO                  VARCHAR(36),
    TABELA                     VARCHAR(30),
    CAMPO                      VARCHAR(30),
    ID_CAMPO                   INTEGER,
    STATUS                     VARCHAR(2),
    DH_RECEPCAO                TIMESTAMP,
    CODIGO                     INTEGER,
    DESCRICAO                  VARCHAR(500),
    COD_OCORRENCIA             INTEGER,
    DESC_OCORRENCIA            VARCHAR(500),
    SEQUENCIA                  INTEGER,
    CLASSE                     VARCHAR(10),
    ID_ITEM                    INTEGER,
    ID_LOG                     INTEGER,
    RECIBO                     VARCHAR(30),
    ID_EVENTO_RET              VARCHAR(36),
    XML_ENVIO                  BLOB SUB_TYPE BINARY,
    XML_ENVIO_RETORNO          BLOB SUB_TYPE BINARY,
    XML_RETORNO                BLOB SUB_TYPE BINARY,
    DH_RETORNO                 TIMESTAMP,
    AGENDA_DT                  DATE,
    AGENDA_TP                  SMALLINT DEFAULT 0,
    AGENDA_OBS                 VARCHAR(100),
    INIVALID                   VARCHAR(7),
    -- Newest change-log header when the event's data was read: an accepted
    -- event consumes no change made after it (null: every pending change).
    ID_LOG_LIMITE              NUMERIC(18,0),
    CONSTRAINT PK_FO_ES_RET_LOTE_RETORNO PRIMARY KEY (ID_FO_ES_RET_LOTE_RETORNO)
);

-- Prazos dos tipos de evento (dias após o fato).
CREATE TABLE FO_ES_TABELA_PRAZO (
    ID_FO_ES_TABELA_PRAZO  INTEGER NOT NULL,
    EVENTOS_COD            VARCHAR(10),
    PRAZO_QTDE             SMALLINT,
    EVENTOS_DES            VARCHAR(100),
    PRAZO_DES              VARCHAR(100),
    TIPO                   SMALLINT,
    CONSTRAINT PK_FO_ES_TABELA_PRAZO PRIMARY KEY (ID_FO_ES_TABELA_PRAZO)
);

-- Certificado digital e configurações do web service. URL_*: the addresses
-- of the batch send and query in restricted production and in production
-- (blank: the official address).
CREATE TABLE FO_CERTIFICADOS (
    ID_FO_CERTIFICADOS      INTEGER NOT NULL,
    DESCRICAO               VARCHAR(50),
    CERTIFICADO_SSLLIB      INTEGER,
    CERTIFICADO_CRYPTLIB    INTEGER,
    CERTIFICADO_HTTPLIB     INTEGER,
    CERTIFICADO_XMLSIGNLIB  INTEGER,
    CERTIFICADO_CAMINHO     VARCHAR(200),
    CERTIFICADO_SENHA       VARCHAR(30),
    CERTIFICADO_NUMSERIE    VARCHAR(50),
    GERAL_ATUALIZARXML      SMALLINT,
    GERAL_EXIBIRERROSCHEMA  SMALLINT,
    GERAL_FORMATOALERTA     VARCHAR(100),
    GERAL_VERSAODF          INTEGER,
    GERAL_RETIRARACENTOS    SMALLINT,
    GERAL_SALVAR            SMALLINT,
    GERAL_PATHSALVAR        VARCHAR(300),
    GERAL_PATHSCHEMAS       VARCHAR(300),
    WEBSERVICE_UF           VARCHAR(2),
    WEBSERVICE_VISUALIZAR   SMALLINT,
    WEBSERVICE_SALVARSOAP   SMALLINT,
    WEBSERVICE_AJUSTARAUT   SMALLINT,
    WEBSERVICE_AGUARDAR     SMALLINT,
    WEBSERVICE_TENTATIVAS   SMALLINT,
    WEBSERVICE_INTERVALO    SMALLINT,
    WEBSERVICE_TIMEOUT      INTEGER,
    WEBSERVICE_SSLTYPE      INTEGER,
    CERTIFICADO_VALIDADE    DATE,
    TRANSMISSOR_CNPJCPF     VARCHAR(20),
    CERTIFICADO_MAQUINA     VARCHAR(50),
    URL_ENVIO_RESTRITA      VARCHAR(300),
    URL_CONSULTA_RESTRITA   VARCHAR(300),
    URL_ENVIO_PRODUCAO      VARCHAR(300),
    URL_CONSULTA_PRODUCAO   VARCHAR(300),
    ARQUIVO_AUTORIDADES     VARCHAR(300),
    CONSTRAINT PK_FO_CERTIFICADOS PRIMARY KEY (ID_FO_CERTIFICADOS)
);

-- Log de alterações: uma linha por inclusão ou alteração num cadastro; STATUS aponta
-- o retorno de lote que a consumiu (nulo enquanto pendente).
CREATE TABLE LOG_ES_TABLES (
    ID          NUMERIC(18,0) NOT NULL,
    TABLE_NAME  VARCHAR(67) NOT NULL,
    OPERATION   VARCHAR(1) NOT NULL,
    DATE_TIME   TIMESTAMP NOT NULL,
    USER_NAME   VARCHAR(67) NOT NULL,
    STATUS      INTEGER,
    CONSTRAINT PK_LOG_ES_TABLES PRIMARY KEY (ID)
);

-- Campos-chave da linha alterada.
CREATE TABLE LOG_ES_KEYS (
    LOG_TABLES_ID  NUMERIC(18,0) NOT NULL,
    KEY_FIELD      VARCHAR(67) NOT NULL,
    KEY_VALUE      VARCHAR(255)
);

-- Campos alterados, com o valor antigo e o novo.
CREATE TABLE LOG_ES_FIELDS (
    LOG_TABLES_ID  NUMERIC(18,0) NOT NULL,
    FIELD_NAME     VARCHAR(67) NOT NULL,
    OLD_VALUE      VARCHAR(255),
    NEW_VALUE      VARCHAR(255)
);

-- Regras do log: tabelas acompanhadas.
CREATE TABLE LOG_ES_TABELAS (
    ID_LOG_ES_TABELAS  INTEGER NOT NULL,
    TABELA             VARCHAR(30) NOT NULL,
    LOG                SMALLINT NOT NULL,
    CAMPO_ID           VARCHAR(30),
    CAMPO_KEY          VARCHAR(30),
    CONSTRAINT PK_LOG_ES_TABELAS PRIMARY KEY (ID_LOG_ES_TABELAS)
);

-- Regras do log: campos de cada tabela.
CREATE TABLE LOG_ES_CAMPOS (
    ID_LOG_ES_CAMPOS   INTEGER NOT NULL,
    ID_LOG_ES_TABELAS  INTEGER NOT NULL,
    CAMPO              VARCHAR(30) NOT NULL,
    NOME_USUARIO       VARCHAR(50),
    LOCAL              VARCHAR(50),
    OBRIGATORIO        SMALLINT NOT NULL,
    LOG                SMALLINT NOT NULL,
    VALIDACAO          VARCHAR(50),
    CONSTRAINT PK_LOG_ES_CAMPOS PRIMARY KEY (ID_LOG_ES_CAMPOS)
);

-- Regras do log: eventos que cada campo alimenta.
CREATE TABLE LOG_ES_REGISTROS (
    ID_LOG_ES_REGISTROS  INTEGER NOT NULL,
    ID_LOG_ES_CAMPOS     INTEGER NOT NULL,
    REGISTRO             VARCHAR(4) NOT NULL,
    CONSTRAINT PK_LOG_ES_REGISTROS PRIMARY KEY (ID_LOG_ES_REGISTROS)
);

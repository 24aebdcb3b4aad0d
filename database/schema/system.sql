-- Tabelas do sistema: parâmetros e versões, empresa e movimento de trabalho de cada
-- usuário, configurações de telas, modelos de relatório, backups, e-mail e as
-- tabelas do controle de login (usuários, direitos, conexões, log e mensagens).
SET SQL DIALECT 3;

-- Parâmetros nomeados (versões do banco e dos aplicativos, dados dos servidores).
-- VALOR tem 200 posições: os dados dos servidores ficam cifrados em AES-256-GCM
-- e em base64 ("gcm1:..."), bem mais longos que o texto original. Bancos
-- anteriores recebem pelo script de versão:
--   ALTER TABLE SI_PARAMETROS ALTER COLUMN VALOR TYPE VARCHAR(200);
CREATE TABLE SI_PARAMETROS (
    PARAMETRO  VARCHAR(20) NOT NULL,
    VALOR      VARCHAR(200),
    CONSTRAINT PK_SI_PARAMETROS PRIMARY KEY (PARAMETRO)
);

-- Movimento de trabalho (primeiro dia do mês) por usuário, empresa e aplicativo.
CREATE TABLE SI_EMP_MOV (
    ID_USUARIO  SMALLINT NOT NULL,
    ID_EMPRESA  SMALLINT NOT NULL,
    ID_SISTEMA  SMALLINT NOT NULL,
    MOVIMENTO   DATE,
    CONSTRAINT PK_SI_EMP_MOV PRIMARY KEY (ID_USUARIO, ID_EMPRESA, ID_SISTEMA)
);

-- Configurações das telas por usuário (seção / controle / valor).
CREATE TABLE SI_INI_FORM (
    SECTION  VARCHAR(50) NOT NULL,
    CONTROL  VARCHAR(50) NOT NULL,
    "VALUE"  VARCHAR(20)
);

CREATE INDEX SI_INI_FORM_IDX2 ON SI_INI_FORM (SECTION);
CREATE INDEX SI_INI_FORM_IDX1 ON SI_INI_FORM (CONTROL);

-- Modelos de relatório de todos os aplicativos.
CREATE TABLE SI_RELATORIOS (
    ID_RELATORIOS  INTEGER NOT NULL,
    NOME           VARCHAR(50) NOT NULL,
    STREAM         BLOB SUB_TYPE BINARY NOT NULL,
    MODELO         D_BOOLEAN,
    DATA           DATE,
    HORA           TIME,
    USUARIO        D_BOOLEAN,
    CONSTRAINT PK_SI_RELATORIOS PRIMARY KEY (ID_RELATORIOS)
);

-- Dados da empresa, do contabilista e do funcionário montados por SI_SP_REL_EMPRESA
-- para um relatório; cada conexão vê só as suas linhas.
CREATE GLOBAL TEMPORARY TABLE SI_REL_EMPRESA (
    RAZAO_SOCIAL                  VARCHAR(100),
    CNPJ_CPF                      VARCHAR(20),
    RUA                           VARCHAR(50),
    CIDADE                        VARCHAR(30),
    ESTADO                        VARCHAR(2),
    NUMERO                        VARCHAR(10),
    COMPLEMENTO                   VARCHAR(10),
    CEP                           VARCHAR(10),
    BAIRRO                        VARCHAR(30),
    FONE1                         VARCHAR(20),
    FONE2                         VARCHAR(20),
    CONTABILISTA_NOME             VARCHAR(100),
    CONTABILISTA_CRC              VARCHAR(20),
    CONTABILISTA_CPF              VARCHAR(20),
    CONTABILISTA_NOME_ESCRITORIO  VARCHAR(60),
    CONTABILISTA_CNPJ_ESCRITORIO  VARCHAR(20),
    CONTABILISTA_RUA              VARCHAR(50),
    CONTABILISTA_NUMERO           VARCHAR(10),
    CONTABILISTA_CIDADE           VARCHAR(50),
    CONTABILISTA_UF               VARCHAR(2),
    CONTABILISTA_FONE             VARCHAR(20),
    CONTABILISTA_BAIRRO           VARCHAR(30),
    CONTABILISTA_CEP              VARCHAR(10),
    CONTABILISTA_COMPLEMENTO      VARCHAR(10),
    DT_EMISSAO                    VARCHAR(10),
    FUNC_NOME                     VARCHAR(100),
    FUNC_CPF                      VARCHAR(20),
    FUNC_RG                       VARCHAR(20),
    FUNC_CTPS_SERIE               VARCHAR(10),
    FUNC_CTPS_NUMERO              VARCHAR(10),
    FUNC_DT_ADMISSAO              VARCHAR(10),
    FUNC_DT_DESLIGAMENTO          VARCHAR(10),
    FUNC_FUNCAO                   VARCHAR(50),
    FUNC_DEPARTAMENTO             VARCHAR(50),
    FUNC_SALARIO                  VARCHAR(20)
) ON COMMIT PRESERVE ROWS;

-- Backups feitos (chave preenchida pelo trigger SI_BACKUP_BI0).
CREATE TABLE SI_BACKUP (
    ID_BACKUP  INTEGER NOT NULL,
    DATA       DATE NOT NULL,
    HORA       TIME NOT NULL,
    USUARIO    VARCHAR(30) NOT NULL,
    LOCAL      VARCHAR(200) NOT NULL,
    CONSTRAINT PK_SI_BACKUP PRIMARY KEY (ID_BACKUP)
);

-- Conta de envio de e-mail de cada usuário.
CREATE TABLE SI_CONTAS_EMAIL (
    ID_USUARIO   INTEGER NOT NULL,
    FROMNAME     VARCHAR(50) NOT NULL,
    FROMMAIL     VARCHAR(150) NOT NULL,
    FROMCOMPANY  VARCHAR(50),
    LOGIN        VARCHAR(50),
    PASSWORD     VARCHAR(30),
    SMTPHOST     VARCHAR(50),
    SMTPPORT     SMALLINT,
    SIGNATURE    VARCHAR(150),
    CONSTRAINT PK_SI_CONTAS_EMAIL PRIMARY KEY (ID_USUARIO)
);

-- Agenda de endereços de e-mail, opcionalmente por empresa.
CREATE TABLE SI_AGENDA_EMAIL (
    ID_AGENDA_EMAIL  INTEGER NOT NULL,
    NOME             VARCHAR(30),
    EMAIL            VARCHAR(150),
    DEPARTAMENTO     VARCHAR(30),
    ID_EMPRESA       INTEGER,
    CONSTRAINT PK_SI_AGENDA_EMAIL PRIMARY KEY (ID_AGENDA_EMAIL)
);

-- Registro dos e-mails enviados pelos relatórios: uma linha por mensagem.
CREATE TABLE SI_LOG_EMAIL (
    ID_LOG_EMAIL   INTEGER NOT NULL,
    SISTEMA        SMALLINT NOT NULL,
    ID_USUARIO     INTEGER,
    ID_EMPRESA     INTEGER,
    ID_FILIAL      INTEGER,
    DATA           DATE NOT NULL,
    HORA           TIME NOT NULL,
    DESTINATARIOS  VARCHAR(1000),
    ASSUNTO        VARCHAR(200),
    ANEXO          VARCHAR(200),
    CONSTRAINT PK_SI_LOG_EMAIL PRIMARY KEY (ID_LOG_EMAIL)
);
CREATE INDEX IX_SI_LOG_EMAIL_DATA ON SI_LOG_EMAIL (DATA);

-- Controle de login: usuários e perfis.
CREATE TABLE UCTABUSERS (
    UCIDUSER       INTEGER NOT NULL,
    UCUSERNAME     VARCHAR(30),
    UCLOGIN        VARCHAR(30),
    UCPASSWORD     VARCHAR(250),
    UCPASSEXPIRED  CHAR(10),
    UCUSEREXPIRED  INTEGER,
    UCUSERDAYSSUN  INTEGER,
    UCEMAIL        VARCHAR(150),
    UCPRIVILEGED   INTEGER,
    UCTYPEREC      CHAR(1),
    UCPROFILE      INTEGER,
    UCKEY          VARCHAR(250),
    UCINATIVE      INTEGER,
    UCIMAGE        BLOB SUB_TYPE TEXT,
    CONSTRAINT PK_UCTABUSERS PRIMARY KEY (UCIDUSER)
);

-- Controle de login: usuários conectados.
CREATE TABLE UCTABUSERSLOGGED (
    UCIDLOGON        CHAR(38),
    UCIDUSER         INTEGER,
    UCAPPLICATIONID  VARCHAR(50),
    UCMACHINENAME    VARCHAR(50),
    UCDATA           VARCHAR(14)
);

-- Controle de login: direitos por componente.
CREATE TABLE UCTABRIGHTS (
    UCIDUSER    INTEGER,
    UCMODULE    VARCHAR(50),
    UCCOMPNAME  VARCHAR(50) NOT NULL,
    UCKEY       VARCHAR(250)
);

CREATE INDEX UCTABRIGHTS_IDX1 ON UCTABRIGHTS (UCCOMPNAME);

-- Controle de login: log de acessos.
CREATE TABLE UCLOG (
    APPLICATIONID  VARCHAR(250),
    IDUSER         INTEGER,
    MSG            VARCHAR(250),
    DATA           VARCHAR(14),
    NIVEL          INTEGER
);

-- Controle de login: mensagens entre usuários.
CREATE TABLE UCTABMESSAGES (
    IDMSG      INTEGER,
    USRFROM    INTEGER,
    USRTO      INTEGER,
    SUBJECT    VARCHAR(50),
    MSG        VARCHAR(255),
    DTSEND     VARCHAR(12),
    DTRECEIVE  VARCHAR(12)
);

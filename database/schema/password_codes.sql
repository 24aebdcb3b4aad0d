-- Códigos de uso único do "Esqueci a senha": um por usuário (um pedido novo
-- substitui o anterior), guardado só como hash, com a validade, o momento do
-- uso (nulo: não usado) e as tentativas erradas feitas com ele; ENVIOS conta
-- os códigos enviados no dia DIA_ENVIOS (limite diário por usuário).
-- Bancos instalados antes recebem as duas colunas pelo script de versão
-- maintenance/scripts_banco/99.sql:
--   ALTER TABLE SI_CODIGOS_SENHA ADD ENVIOS SMALLINT DEFAULT 0 NOT NULL, ADD DIA_ENVIOS DATE;
SET SQL DIALECT 3;

CREATE TABLE SI_CODIGOS_SENHA (
    ID_USUARIO  INTEGER NOT NULL,
    CODIGO      VARCHAR(250) NOT NULL,
    VALIDADE    TIMESTAMP NOT NULL,
    USADO_EM    TIMESTAMP,
    TENTATIVAS  SMALLINT DEFAULT 0 NOT NULL,
    ENVIOS      SMALLINT DEFAULT 0 NOT NULL,
    DIA_ENVIOS  DATE,
    CONSTRAINT PK_SI_CODIGOS_SENHA PRIMARY KEY (ID_USUARIO)
);

-- Apagar o usuário apaga o seu código.
ALTER TABLE SI_CODIGOS_SENHA ADD CONSTRAINT FK_SI_CODIGOS_SENHA_1
    FOREIGN KEY (ID_USUARIO) REFERENCES UCTABUSERS (UCIDUSER)
    ON UPDATE CASCADE ON DELETE CASCADE;

-- Schema script 100: the pending-data check refuses an establishment's S-1005
-- without its time-record control or its apprentice indicator
-- (FILIAIS.ESOCIAL_LIVROP and ESOCIAL_APR_ID, "Cadastro
-- estabelecimento->Folha->e-Social"), as the template's rule rows do. It can
-- run on a database that already has them: a rule row is added only when
-- the column has none, a column's row without the rule gets it, and the
-- event 1005 is named once.
SET SQL DIALECT 3;

SET TERM ^ ;

EXECUTE BLOCK AS
DECLARE VARIABLE VTABELA INTEGER;
DECLARE VARIABLE VCAMPO VARCHAR(31);
DECLARE VARIABLE VNOME VARCHAR(100);
DECLARE VARIABLE VVALIDACAO VARCHAR(100);
DECLARE VARIABLE VID INTEGER;
BEGIN
    SELECT ID_LOG_ES_TABELAS FROM LOG_ES_TABELAS WHERE TABELA = 'FILIAIS' INTO VTABELA;
    IF (VTABELA IS NULL) THEN
    BEGIN
        VTABELA = (SELECT COALESCE(MAX(ID_LOG_ES_TABELAS), 0) + 1 FROM LOG_ES_TABELAS);
        INSERT INTO LOG_ES_TABELAS (ID_LOG_ES_TABELAS, TABELA, LOG, CAMPO_ID, CAMPO_KEY)
        VALUES (:VTABELA, 'FILIAIS', 1, 'COD_FILIAL', 'ID_FILIAL');
    END
    FOR SELECT C, N, V FROM (
            SELECT CAST('ESOCIAL_LIVROP' AS VARCHAR(31)) AS C, CAST('Controle livro ponto' AS VARCHAR(100)) AS N,
                   CAST('=0,1,2,3,4,5,6' AS VARCHAR(100)) AS V FROM RDB$DATABASE
            UNION ALL SELECT CAST('ESOCIAL_APR_ID' AS VARCHAR(31)), CAST('Indicativo de aprendiz' AS VARCHAR(100)),
                   CAST('=0,1,2' AS VARCHAR(100)) FROM RDB$DATABASE)
        INTO VCAMPO, VNOME, VVALIDACAO
    DO
    BEGIN
        VID = NULL;
        SELECT FIRST 1 ID_LOG_ES_CAMPOS FROM LOG_ES_CAMPOS
         WHERE ID_LOG_ES_TABELAS = :VTABELA AND CAMPO = :VCAMPO
         ORDER BY ID_LOG_ES_CAMPOS
          INTO VID;
        IF (VID IS NULL) THEN
        BEGIN
            VID = (SELECT COALESCE(MAX(ID_LOG_ES_CAMPOS), 0) + 1 FROM LOG_ES_CAMPOS);
            INSERT INTO LOG_ES_CAMPOS (ID_LOG_ES_CAMPOS, ID_LOG_ES_TABELAS, CAMPO, NOME_USUARIO, LOCAL, OBRIGATORIO, LOG,
                                       VALIDACAO)
            VALUES (:VID, :VTABELA, :VCAMPO, :VNOME, 'Cadastro estabelecimento->Folha->e-Social', 1, 0, :VVALIDACAO);
        END
        ELSE
            UPDATE LOG_ES_CAMPOS
               SET NOME_USUARIO = :VNOME, LOCAL = 'Cadastro estabelecimento->Folha->e-Social', OBRIGATORIO = 1,
                   VALIDACAO = :VVALIDACAO
             WHERE ID_LOG_ES_CAMPOS = :VID;
        IF (NOT EXISTS (SELECT 1 FROM LOG_ES_REGISTROS WHERE ID_LOG_ES_CAMPOS = :VID AND REGISTRO = '1005')) THEN
            INSERT INTO LOG_ES_REGISTROS (ID_LOG_ES_REGISTROS, ID_LOG_ES_CAMPOS, REGISTRO)
            VALUES ((SELECT COALESCE(MAX(ID_LOG_ES_REGISTROS), 0) + 1 FROM LOG_ES_REGISTROS), :VID, '1005');
    END
END^

SET TERM ; ^
COMMIT;

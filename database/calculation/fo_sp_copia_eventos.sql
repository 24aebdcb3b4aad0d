-- Completes a company's rubrics (IN_EMPRESA_DESTINO; -1: every company) with
-- the model rubrics it lacks, in code order, each with a new id. Rubrics the
-- company already has are never changed. With IN_ATUALIZA_CODRESCISAO 'S'
-- (any case) the termination-document codes of the model and of every
-- company are first reset to the standard ones.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_COPIA_EVENTOS (
    IN_ATUALIZA_CODRESCISAO VARCHAR(1),
    IN_EMPRESA_DESTINO INTEGER)
AS
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VMAIOR INTEGER;
DECLARE VARIABLE VATUAL BIGINT;
BEGIN
    IF (UPPER(COALESCE(IN_ATUALIZA_CODRESCISAO, '')) = 'S') THEN
    BEGIN
        UPDATE FO_EVENTOS_CAD_MODELO
           SET CODRESCISAO = CASE
                 WHEN PROCOD IN (1, 2) THEN 50
                 WHEN PROCOD = 3 THEN 58
                 WHEN PROCOD = 4 THEN 62
                 WHEN PROCOD = 7 THEN 53
                 WHEN PROCOD = 8 THEN 54
                 WHEN PROCOD IN (9, 79) THEN 71
                 WHEN PROCOD = 11 THEN 64
                 WHEN PROCOD IN (17, 42, 61) THEN 95
                 WHEN PROCOD = 18 THEN 51
                 WHEN PROCOD = 19 THEN 63
                 WHEN PROCOD = 26 THEN 69
                 WHEN PROCOD = 27 THEN 66
                 WHEN PROCOD = 28 THEN 65
                 WHEN PROCOD = 30 THEN 105
                 WHEN PROCOD = 31 THEN 59
                 WHEN PROCOD IN (37, 38, 39, 76, 78) THEN 68
                 WHEN PROCOD = 43 THEN 70
                 WHEN PROCOD BETWEEN 50 AND 59 THEN 56
                 WHEN PROCOD = 60 THEN 55
                 WHEN PROCOD = 71 THEN 61
                 WHEN PROCOD BETWEEN 200 AND 299 THEN 95
                 WHEN PROCOD = 501 THEN 112.1
                 WHEN PROCOD = 502 THEN 114
                 WHEN PROCOD = 504 THEN 112.2
                 WHEN PROCOD = 507 THEN 111
                 WHEN PROCOD = 510 THEN 100
                 WHEN PROCOD = 516 THEN 103
                 WHEN PROCOD = 520 THEN 107
                 WHEN PROCOD = 522 THEN 114.2
                 WHEN PROCOD = 523 THEN 114.5
                 WHEN PROCOD = 528 THEN 105
                 WHEN PROCOD = 535 THEN 115.1
                 WHEN PROCOD = 902 THEN 101
                 ELSE PROCOD END
         WHERE PROCOD IN (1, 2, 3, 4, 7, 8, 9, 11, 17, 18, 19, 26, 27, 28, 30, 31, 37, 38, 39, 42, 43,
                          50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 71, 76, 78, 79,
                          501, 502, 504, 507, 510, 516, 520, 522, 523, 528, 535, 902, 903, 904, 905)
            OR (PROCOD BETWEEN 200 AND 299 AND COALESCE(CODRESCISAO, 0) = 0);

        UPDATE FO_EVENTOS
           SET CODRESCISAO = CASE
                 WHEN PROCOD IN (1, 2) THEN 50
                 WHEN PROCOD = 3 THEN 58
                 WHEN PROCOD = 4 THEN 62
                 WHEN PROCOD = 7 THEN 53
                 WHEN PROCOD = 8 THEN 54
                 WHEN PROCOD IN (9, 79) THEN 71
                 WHEN PROCOD = 11 THEN 64
                 WHEN PROCOD IN (17, 42, 61) THEN 95
                 WHEN PROCOD = 18 THEN 51
                 WHEN PROCOD = 19 THEN 63
                 WHEN PROCOD = 26 THEN 69
                 WHEN PROCOD = 27 THEN 66
                 WHEN PROCOD = 28 THEN 65
                 WHEN PROCOD = 30 THEN 105
                 WHEN PROCOD = 31 THEN 59
                 WHEN PROCOD IN (37, 38, 39, 76, 78) THEN 68
                 WHEN PROCOD = 43 THEN 70
                 WHEN PROCOD BETWEEN 50 AND 59 THEN 56
                 WHEN PROCOD = 60 THEN 55
                 WHEN PROCOD = 71 THEN 61
                 WHEN PROCOD BETWEEN 200 AND 299 THEN 95
                 WHEN PROCOD = 501 THEN 112.1
                 WHEN PROCOD = 502 THEN 114
                 WHEN PROCOD = 504 THEN 112.2
                 WHEN PROCOD = 507 THEN 111
                 WHEN PROCOD = 510 THEN 100
                 WHEN PROCOD = 516 THEN 103
                 WHEN PROCOD = 520 THEN 107
                 WHEN PROCOD = 522 THEN 114.2
                 WHEN PROCOD = 523 THEN 114.5
                 WHEN PROCOD = 528 THEN 105
                 WHEN PROCOD = 535 THEN 115.1
                 WHEN PROCOD = 902 THEN 101
                 ELSE PROCOD END
         WHERE PROCOD IN (1, 2, 3, 4, 7, 8, 9, 11, 17, 18, 19, 26, 27, 28, 30, 31, 37, 38, 39, 42, 43,
                          50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 71, 76, 78, 79,
                          501, 502, 504, 507, 510, 516, 520, 522, 523, 528, 535, 902, 903, 904, 905)
            OR (PROCOD BETWEEN 200 AND 299 AND COALESCE(CODRESCISAO, 0) = 0);
    END

    -- The generator serves both tables: take it past the highest id of
    -- either (never back), so new ids follow the existing ones.
    SELECT MAX(M) FROM (SELECT MAX(ID_FO_EVENTOS) AS M FROM FO_EVENTOS
                        UNION ALL
                        SELECT MAX(ID_FO_EVENTOS) FROM FO_EVENTOS_CAD_MODELO)
      INTO VMAIOR;
    VMAIOR = COALESCE(VMAIOR, 1);
    VATUAL = GEN_ID(GEN_ID_FO_EVENTOS, 0);
    IF (VATUAL < VMAIOR) THEN
        VATUAL = GEN_ID(GEN_ID_FO_EVENTOS, VMAIOR - VATUAL);

    FOR SELECT ID_EMPRESA FROM EMPRESAS
         WHERE ID_EMPRESA = :IN_EMPRESA_DESTINO OR :IN_EMPRESA_DESTINO = -1
         ORDER BY ID_EMPRESA
          INTO VEMPRESA
    DO
        INSERT INTO FO_EVENTOS (
            ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PROCCC, PROCCD, CODRESCISAO,
            PRODEC, PROFER, PROIAP, PROIRF, PROFGT, PROPER, PRORAI, PRODSR, PROPEN, PROCFD, PROANU,
            PROBIE, PROQUI, PROVTR, PROSFA, PROINS, PROPTL, PRODSC, PROHAT, PROREL, PROVAD, PROSAL,
            PROBHE, PROBAN, PROBIN, PROSINDLAB, TIPO, ORDEM, ACUMULATOTAL, COD_NAT_RUBRICA,
            REF_SINTETICO, HISTORICO_CTB, PROCOD_VERBA_AD)
        SELECT GEN_ID(GEN_ID_FO_EVENTOS, 1), :VEMPRESA, M.PROCOD, M.PRONOM, M.PROPCT, M.PROCDC, M.PROCCC, M.PROCCD, M.CODRESCISAO,
            M.PRODEC, M.PROFER, M.PROIAP, M.PROIRF, M.PROFGT, M.PROPER, M.PRORAI, M.PRODSR, M.PROPEN, M.PROCFD, M.PROANU,
            M.PROBIE, M.PROQUI, M.PROVTR, M.PROSFA, M.PROINS, M.PROPTL, M.PRODSC, M.PROHAT, M.PROREL, M.PROVAD, M.PROSAL,
            M.PROBHE, M.PROBAN, M.PROBIN, M.PROSINDLAB, M.TIPO, M.ORDEM, M.ACUMULATOTAL, M.COD_NAT_RUBRICA,
            M.REF_SINTETICO, M.HISTORICO_CTB, M.PROCOD_VERBA_AD
          FROM FO_EVENTOS_CAD_MODELO M
         WHERE NOT EXISTS(SELECT 1 FROM FO_EVENTOS E WHERE E.ID_EMPRESA = :VEMPRESA AND E.PROCOD = M.PROCOD)
         ORDER BY M.PROCOD;
END^

SET TERM ; ^

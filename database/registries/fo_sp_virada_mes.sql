-- The month turn, run when the clerk confirms a new working month: for the
-- employees of one establishment active in the month before the new one it
-- opens the vacation acquisition periods that began in that month (after a
-- collective vacation, on the anniversary of the last period, or at the
-- admission) and prepares that month's averages row; then it creates the
-- index row of the new month and clears the accounting-integration amounts
-- of the establishment's company (other companies keep theirs until their
-- own turn: their GPS may have run and their entries not been generated).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_VIRADA_MES (
    IN_ID_FILIAL INTEGER,
    IN_MES INTEGER,
    IN_ANO INTEGER)
AS
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VMES INTEGER;
DECLARE VARIABLE VANO INTEGER;
DECLARE VARIABLE VIDFUNC INTEGER;
DECLARE VARIABLE VDTADM DATE;
DECLARE VARIABLE VDTAQUIS DATE;
DECLARE VARIABLE VDTGOZO DATE;
DECLARE VARIABLE VQTDE INTEGER;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VMAXID INTEGER;
DECLARE VARIABLE VGERADOR BIGINT;
DECLARE VARIABLE VNOVOID INTEGER;
BEGIN
    -- An impossible month fails here with a conversion error.
    VDATA = DATEADD(-1 MONTH TO CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE));
    VMES = EXTRACT(MONTH FROM VDATA);
    VANO = EXTRACT(YEAR FROM VDATA);

    FOR SELECT OUT_ID_FUNCIONARIO
          FROM FO_FUNCIONARIOS_ATIVOS(:IN_ID_FILIAL, :VDATA, 0, 1)
          INTO :VIDFUNC
    DO
    BEGIN
        SELECT FUNADM FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :VIDFUNC INTO :VDTADM;

        VDTAQUIS = NULL;
        SELECT MAX(INICIO_PER_AQUIS) FROM FO_FUNCIONARIOS_FERIAS
         WHERE ID_FUNCIONARIO = :VIDFUNC
          INTO :VDTAQUIS;
        VDTAQUIS = COALESCE(VDTAQUIS, DATE '1900-01-01');

        VDTGOZO = NULL;
        SELECT MAX(G.INICIO_GOZO)
          FROM FO_FUNCIONARIOS_FERIAS_GOZO G
          JOIN FO_FUNCIONARIOS_FERIAS F ON F.ID_FUNC_FERIAS = G.ID_FUNC_FERIAS
         WHERE F.ID_FUNCIONARIO = :VIDFUNC
           AND G.TIPO_FERIAS = 'C'
          INTO :VDTGOZO;
        VDTGOZO = COALESCE(VDTGOZO, DATE '1900-01-01');

        -- Calendar months from the admission to the last period (days ignored).
        VQTDE = 12 * (EXTRACT(YEAR FROM VDTAQUIS) - EXTRACT(YEAR FROM VDTADM))
              + EXTRACT(MONTH FROM VDTAQUIS) - EXTRACT(MONTH FROM VDTADM);

        VINICIO = NULL;
        IF (EXTRACT(MONTH FROM VDTGOZO) = VMES AND VDTGOZO > VDTAQUIS AND VQTDE < 12) THEN
            -- Collective vacation within the first year: the new period starts with it.
            VINICIO = VDTGOZO;
        ELSE IF (EXTRACT(MONTH FROM VDTAQUIS) = VMES AND (VDTAQUIS >= VDTGOZO OR VQTDE > 11)) THEN
            -- Anniversary of the last period; a period begun on 29 February
            -- falls on 28 February in a year without that day.
            VINICIO = DATEADD((VANO - EXTRACT(YEAR FROM VDTAQUIS)) YEAR TO VDTAQUIS);
        ELSE IF (EXTRACT(MONTH FROM VDTADM) = VMES AND VDTADM >= VDTGOZO AND VDTADM >= VDTAQUIS) THEN
            VINICIO = VDTADM;

        IF (VINICIO IS NOT NULL
            AND NOT EXISTS(SELECT 1 FROM FO_FUNCIONARIOS_FERIAS
                            WHERE ID_FUNCIONARIO = :VIDFUNC AND INICIO_PER_AQUIS = :VINICIO)) THEN
        BEGIN
            -- A sequence cannot be restarted from PSQL: move it by the gap instead.
            SELECT COALESCE(MAX(ID_FUNC_FERIAS), 0) FROM FO_FUNCIONARIOS_FERIAS INTO :VMAXID;
            VGERADOR = GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 0);
            IF (VMAXID > VGERADOR) THEN
                VGERADOR = GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, VMAXID - VGERADOR);
            VNOVOID = GEN_ID(GEN_ID_FO_FUNCIONARIOS_FERIAS, 1);
            INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO)
            VALUES (:VNOVOID, :VIDFUNC, :VINICIO, 1);
        END

        IF (NOT EXISTS(SELECT 1 FROM FO_FUNCIONARIOS_MEDIA
                        WHERE ID_FUNCIONARIO = :VIDFUNC AND DT_MOVIMENTO = :VDATA)) THEN
        BEGIN
            SELECT COALESCE(MAX(ID_FUNCIONARIOS_MEDIA), 0) FROM FO_FUNCIONARIOS_MEDIA INTO :VMAXID;
            VGERADOR = GEN_ID(GEN_ID_FO_FUNCIONARIOS_MEDIA_ID, 0);
            IF (VMAXID > VGERADOR) THEN
                VGERADOR = GEN_ID(GEN_ID_FO_FUNCIONARIOS_MEDIA_ID, VMAXID - VGERADOR);
            VNOVOID = GEN_ID(GEN_ID_FO_FUNCIONARIOS_MEDIA_ID, 1);
            INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIOS_MEDIA, ID_FUNCIONARIO, TIPO_MOVIMENTO, DT_MOVIMENTO)
            VALUES (:VNOVOID, :VIDFUNC, 'F', :VDATA);
        END
    END

    EXECUTE PROCEDURE FO_SP_CRIA_INDICES(:IN_MES, :IN_ANO);

    -- The company's accounting-integration amounts start afresh.
    UPDATE FO_INT_CONTABIL SET VALOR = 0
     WHERE ID_EMPRESA = (SELECT ID_EMPRESA FROM FILIAIS WHERE ID_FILIAL = :IN_ID_FILIAL);
END^

SET TERM ; ^

-- A date as day/month/year with plain numbers, without leading zeros
-- ("5/3/2020"); empty for a null date.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE SI_DATE_TO_STRING (
    IN_DATA DATE)
RETURNS (
    OUT_DATA_STRING VARCHAR(10))
AS
BEGIN
    IF (IN_DATA IS NULL) THEN
        OUT_DATA_STRING = '';
    ELSE
        OUT_DATA_STRING = EXTRACT(DAY FROM IN_DATA) || '/' || EXTRACT(MONTH FROM IN_DATA) || '/' ||
                          EXTRACT(YEAR FROM IN_DATA);
    SUSPEND;
END^

SET TERM ; ^

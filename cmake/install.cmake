# Makes the prefix a complete program folder. Installing again keeps databases and settings.

install(DIRECTORY data/help/ DESTINATION Help)
